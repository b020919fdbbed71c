/*
 * Exercises the settings store, a typed key-value file in JSON, mostly by writing with one store
 * and reading with a second one opened on the same path. A change stays pending in memory until
 * Save, the end of an engine frame or the closing of the store writes it, and many tests use a
 * brace scope to force that last step. Other tests damage the file, its values or its folder, and
 * check that old data survives, that errors are logged a known number of times and that no stray
 * files remain.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <climits>
#include <csignal>
#include <filesystem>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "tests/engine/data/ScratchDir.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class SettingsStoreTest : public ::testing::Test {
protected:
    ScratchDir dir;
    // Built from dir, so dir must stay declared above it.
    std::string file = dir / "settings.json";

    // Sorted, because a directory iterator returns entries in no particular order.
    std::vector<std::string> FolderEntries() const {
        std::vector<std::string> names;
        for (auto& e : fs::directory_iterator(dir.path())) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(SettingsStoreTest, MissingKeysReadZeroEmptyOrTheFallback) {
    SettingsStore store(file);
    EXPECT_FALSE(store.HasKey("map_Select"));
    EXPECT_EQ(store.GetInt("map_Select"), 0);
    EXPECT_EQ(store.GetFloat("ui_Scale"), 0.0f);
    EXPECT_EQ(store.GetString("name"), "");
    EXPECT_EQ(store.GetInt("map_Select", 4), 4);

    // A key of another type reads as missing, except an int read as a float.
    store.SetString("s", "text");
    store.SetInt("i", 3);
    EXPECT_EQ(store.GetInt("s"), 0);
    EXPECT_EQ(store.GetString("i"), "");
    // The one conversion allowed: the stored int 3 reads as 3.0f.
    EXPECT_EQ(store.GetFloat("i"), 3.0f);
}

TEST_F(SettingsStoreTest, ValuesKeepTheirTypeAndValueAcrossSaveAndLoad) {
    using Value = std::variant<int, float, std::string>;
    // Picked for what is easily lost in text: the ends of the int range, a float with no fraction
    // that could come back as an int, a very small float, an empty string, and quotes, control
    // characters and non-ASCII bytes.
    const std::vector<std::pair<std::string, Value>> cases = {
        {"one", 1},
        {"negative", -7},
        {"max", INT_MAX},
        {"min", INT_MIN},
        {"ui_Scale", 70.3f},
        {"whole float", 60.0f},
        {"tiny", 1e-7f},
        {"empty", std::string()},
        {"text", std::string("h\xC3\xA9llo \"quoted\"\n\ttab")},
    };
    {
        // Scoped so that the store is closed before the file is opened again and nothing can be
        // answered from its memory.
        SettingsStore store(file);
        for (auto& [key, value] : cases) {
            if (auto* i = std::get_if<int>(&value)) store.SetInt(key, *i);
            if (auto* f = std::get_if<float>(&value)) store.SetFloat(key, *f);
            if (auto* s = std::get_if<std::string>(&value)) store.SetString(key, *s);
        }
        ASSERT_TRUE(store.Save());
    }
    SettingsStore reloaded(file);
    for (auto& [key, value] : cases) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(reloaded.HasKey(key));
        if (auto* i = std::get_if<int>(&value)) {
            EXPECT_EQ(reloaded.GetInt(key), *i);
            // The fallback comes back because an int does not read as a string.
            EXPECT_EQ(reloaded.GetString(key, "none"), "none");
        }
        if (auto* f = std::get_if<float>(&value)) {
            EXPECT_EQ(reloaded.GetFloat(key), *f);
            EXPECT_EQ(reloaded.GetInt(key, -1), -1) << "a float must not come back as an int";
        }
        if (auto* s = std::get_if<std::string>(&value)) {
            EXPECT_EQ(reloaded.GetString(key), *s);
        }
    }
    EXPECT_NE(ScratchDir::Read(file).find("70.3"), std::string::npos);
}

TEST_F(SettingsStoreTest, DeletedKeysStayDeletedAfterReload) {
    {
        SettingsStore store(file);
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        // There is no Save here; closing the store at the end of the scope writes the deletion.
        store.DeleteKey("a");
    }
    {
        SettingsStore store(file);
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_EQ(store.GetInt("b"), 2);
        store.DeleteAll();
    }
    // A fresh store shows that DeleteAll reached the file too, not just the memory of the store
    // above.
    EXPECT_FALSE(SettingsStore(file).HasKey("b"));
}

// One damaged settings file: the label becomes part of the test name, the text is the file's
// content. Both parameterised suites below use it.
struct CorruptCase {
    const char* label;
    const char* text;
};

class CorruptSettingsTest : public SettingsStoreTest,
                            public ::testing::WithParamInterface<CorruptCase> {};

// A file that is not a JSON object as a whole is moved to settings.json.bad byte for byte, with
// one error naming both paths. The store then starts empty and can save under the usual name.
TEST_P(CorruptSettingsTest, FileIsKeptAsideTheStoreStartsEmptyAndSavesAgain) {
    const std::string original = GetParam().text;
    dir.Write("settings.json", original);
    LogCapture log;
    {
        SettingsStore store(file);
        EXPECT_FALSE(store.HasKey("a"));
        // The cut-off text has a complete "ok" entry before the break; even that is not salvaged.
        EXPECT_FALSE(store.HasKey("ok"));
        ASSERT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(file, LogLevel::Error));
        EXPECT_TRUE(log.Contains("settings.json.bad", LogLevel::Error));

        store.SetInt("fresh", 5);
        ASSERT_TRUE(store.Save());
    }
    EXPECT_EQ(ScratchDir::Read(file + ".bad"), original);
    EXPECT_EQ(SettingsStore(file).GetInt("fresh"), 5);
    // Read again after another store has opened the new, healthy file: opening it must leave the
    // kept copy alone.
    EXPECT_EQ(ScratchDir::Read(file + ".bad"), original);
}

// The array and the number are valid JSON, but have no keys to read, so they count as corrupt like
// the text that does not parse.
INSTANTIATE_TEST_SUITE_P(
    Settings, CorruptSettingsTest,
    ::testing::Values(CorruptCase{"unparsable", "{\"ok\": 1, \"a\": "}, CorruptCase{"empty", ""},
                      CorruptCase{"array", "[1, 2]"}, CorruptCase{"number", "3"}),
    [](const auto& info) {
        std::string name = info.param.label;
        // GoogleTest allows only letters, digits and underscores in these names. The cast matters
        // because isalnum is undefined for negative char values.
        for (char& c : name)
            if (!isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

class BadValueSettingsTest : public SettingsStoreTest,
                             public ::testing::WithParamInterface<CorruptCase> {};

// In contrast to a corrupt file, one unusable value costs only its own key: the file is not set
// aside, and a single error names the key.
TEST_P(BadValueSettingsTest, OnlyTheBadKeyIsDroppedEveryOtherValueIsKept) {
    dir.Write("settings.json", GetParam().text);
    LogCapture log;
    {
        SettingsStore store(file);
        EXPECT_EQ(store.GetInt("ok"), 1);
        EXPECT_FLOAT_EQ(store.GetFloat("ui_Scale"), 70.3f);
        EXPECT_EQ(store.GetString("name"), "x");
        EXPECT_FALSE(store.HasKey("a"));
        ASSERT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains("'a'", LogLevel::Error));
        // Makes the store dirty, so closing it rewrites the file without the bad key.
        store.SetInt("fresh", 5);
    }
    EXPECT_FALSE(std::filesystem::exists(file + ".bad"));
    SettingsStore reloaded(file);
    EXPECT_EQ(reloaded.GetInt("ok"), 1);
    EXPECT_EQ(reloaded.GetInt("fresh"), 5);
    // Still 1 after the reload: the bad value is no longer in the file, so it is not reported
    // again.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

// The first three give "a" a type the store does not hold. The last two are numbers out of range:
// 3000000000 is above the int maximum of 2147483647, and 1e39 is above the float maximum of about
// 3.4e38.
INSTANTIATE_TEST_SUITE_P(
    Settings, BadValueSettingsTest,
    ::testing::Values(
        CorruptCase{"boolean", R"({"ok": 1, "a": true, "ui_Scale": 70.3, "name": "x"})"},
        CorruptCase{"null", R"({"ok": 1, "a": null, "ui_Scale": 70.3, "name": "x"})"},
        CorruptCase{"object", R"({"ok": 1, "a": {"b": 1}, "ui_Scale": 70.3, "name": "x"})"},
        CorruptCase{"int_past_int", R"({"ok": 1, "a": 3000000000, "ui_Scale": 70.3, "name": "x"})"},
        CorruptCase{"float_past_float", R"({"ok": 1, "a": 1e39, "ui_Scale": 70.3, "name": "x"})"}),
    [](const auto& info) { return std::string(info.param.label); });

// JSON has no notation for NaN or infinity, so such a value could not be read back. Each of the
// three attempts logs one error and leaves 70.3 in place.
TEST_F(SettingsStoreTest, NonFiniteFloatsAreRefusedAndTheOldValueStays) {
    LogCapture log;
    {
        SettingsStore store(file);
        store.SetFloat("ui_Scale", 70.3f);
        for (float bad :
             {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
              -std::numeric_limits<float>::infinity()})
            store.SetFloat("ui_Scale", bad);
        EXPECT_FLOAT_EQ(store.GetFloat("ui_Scale"), 70.3f);
        EXPECT_EQ(log.Count(LogLevel::Error), 3);
    }
    EXPECT_FLOAT_EQ(SettingsStore(file).GetFloat("ui_Scale"), 70.3f);
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
}

// A leftover is recognised by its name alone: the settings file's own name, ".tmp-" and six
// characters. Ab3dE9 and zzzzzz fit, even with an empty file; "short" has five characters, and
// other.json belongs to something else, so both stay.
TEST_F(SettingsStoreTest, UnfinishedSavesAreRemovedAtOpenAndOthersAreLeftAlone) {
    dir.Write("settings.json", R"({"a": 1})");
    dir.Write("settings.json.tmp-Ab3dE9", "half a sa");
    dir.Write("settings.json.tmp-zzzzzz", "");
    dir.Write("settings.json.tmp-short", "kept");
    dir.Write("other.json.tmp-Ab3dE9", "kept");
    SettingsStore store(file);
    EXPECT_EQ(store.GetInt("a"), 1);
    EXPECT_FALSE(std::filesystem::exists(file + ".tmp-Ab3dE9"));
    EXPECT_FALSE(std::filesystem::exists(file + ".tmp-zzzzzz"));
    EXPECT_TRUE(std::filesystem::exists(file + ".tmp-short"));
    EXPECT_TRUE(std::filesystem::exists(dir / "other.json.tmp-Ab3dE9"));
}

TEST_F(SettingsStoreTest, ASaveKeepsTheFilesPermissions) {
    dir.Write("settings.json", R"({"a": 1})");
    // Mode 0640 is read and write for the owner and read for the group. A save that puts a new
    // file in place of the old one would lose this unless it carries the mode over.
    std::filesystem::permissions(file, std::filesystem::perms(0640));
    {
        SettingsStore store(file);
        store.SetInt("a", 2);
        ASSERT_TRUE(store.Save());
    }
    EXPECT_EQ(std::filesystem::status(file).permissions(), std::filesystem::perms(0640));
    EXPECT_EQ(SettingsStore(file).GetInt("a"), 2);
}

// With .bad already taken, the next damaged file goes to .bad.2, so the first one can still be
// recovered.
TEST_F(SettingsStoreTest, AnOlderBadFileIsNeverOverwritten) {
    dir.Write("settings.json.bad", "first");
    dir.Write("settings.json", "second");
    SettingsStore store(file);
    EXPECT_EQ(ScratchDir::Read(file + ".bad"), "first");
    EXPECT_EQ(ScratchDir::Read(file + ".bad.2"), "second");
}

// Writes past RLIMIT_FSIZE fail with EFBIG part-way through, like a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        // By default SIGXFSZ ends the process; when it is ignored, the write returns an error that
        // the store can handle.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limit = previous_;
        // Only the soft limit is lowered. An unprivileged process cannot raise a lowered hard
        // limit again, so the destructor could not undo that.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        // The limit is lifted before the handler returns, so no write in between can meet the
        // limit with the signal active.
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit previous_{};
    void (*previousHandler_)(int);
};

TEST_F(SettingsStoreTest, AFailedWriteLeavesTheOldFileWholeAndKeepsTheChangesPending) {
    SettingsStore store(file);
    store.SetInt("map_Select", 3);
    ASSERT_TRUE(store.Save());
    const std::string before = ScratchDir::Read(file);

    // 64 KiB against a limit of 4096 bytes: the write starts and then fails part-way.
    store.SetString("big", std::string(64 * 1024, 'x'));
    LogCapture log;
    {
        // The limit holds for the whole process, so it covers just the two saves and is gone
        // before the checks run.
        FileSizeLimit limit(4096);
        EXPECT_FALSE(store.Save());
        EXPECT_FALSE(store.Save());
    }
    EXPECT_EQ(ScratchDir::Read(file), before);
    EXPECT_TRUE(store.dirty());
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << "a run of failures is reported once";
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"settings.json"}) << "no temp file left";

    // Nothing was set again: the value that failed to save was still pending and goes out now.
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(SettingsStore(file).GetString("big").size(), 64u * 1024);
}

TEST_F(SettingsStoreTest, AnUnwritableFolderLeavesTheOldFileWhole) {
    SettingsStore store(file);
    store.SetInt("a", 1);
    ASSERT_TRUE(store.Save());
    // Replacing the folder by a file makes every write in it fail, even for root.
    fs::path moved = dir.path().string() + "-moved";
    // The folder is moved aside with the good file inside, and a plain file takes over its path.
    fs::rename(dir.path(), moved);
    std::ofstream(dir.path()) << "not a folder";
    store.SetInt("a", 2);
    LogCapture log;
    EXPECT_FALSE(store.Save());
    fs::remove(dir.path());
    fs::rename(moved, dir.path());
    // The first store still holds 2 in memory; a second one reads what is on disk.
    EXPECT_EQ(SettingsStore(file).GetInt("a"), 1);
    EXPECT_TRUE(log.Contains("settings not saved", LogLevel::Error));
}

TEST_F(SettingsStoreTest, ChangesAreSavedAtTheEndOfTheFrameOnlyWhenDirty) {
    Engine engine;
    SettingsStore store(file);
    store.SetInt("effect_IsOn", 1);
    EXPECT_FALSE(fs::exists(file)) << "saved at the frame end, not at once";
    engine.Frame(1 / 60.0f);
    EXPECT_EQ(SettingsStore(file).GetInt("effect_IsOn"), 1);
    EXPECT_FALSE(store.dirty());

    // With the file gone, any write during the next frame would show up as a new file.
    fs::remove(file);
    store.SetInt("effect_IsOn", 1);  // unchanged value
    engine.Frame(1 / 60.0f);
    EXPECT_FALSE(fs::exists(file)) << "a clean store does not write";
}

TEST_F(SettingsStoreTest, StoreAndEngineMayEndInEitherOrder) {
    {
        // First order: the store closes while the engine runs on, and the frame after that must
        // not touch the dead store.
        Engine engine;
        { SettingsStore gone(dir / "gone.json"); }
        engine.Frame(1 / 60.0f);  // the hook of a closed store does nothing
    }
    // Second order: this store opens while no engine exists and outlives the first one. Its second
    // change must reach the engine running at that moment, not the one that has ended.
    SettingsStore store(file);
    {
        Engine first;
        store.SetInt("a", 1);
        first.Frame(1 / 60.0f);
    }
    Engine second;
    store.SetInt("a", 2);
    second.Frame(1 / 60.0f);
    // The store is still open, so the 2 on disk comes from the frame and not from closing.
    EXPECT_EQ(SettingsStore(file).GetInt("a"), 2) << "the store hooks the engine now running";
}

TEST_F(SettingsStoreTest, ClosingTheStoreSavesPendingChanges) {
    { SettingsStore(file).SetFloat("effect_Volume", 60.0f); }
    // The store above was a temporary, destroyed at the end of its statement, which is what wrote
    // the value.
    EXPECT_EQ(SettingsStore(file).GetFloat("effect_Volume"), 60.0f);
}

}  // namespace
