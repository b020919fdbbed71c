/*
 * Covers the folder that holds saved maps and settings: which file names it accepts, how text is
 * written and read back, and where the folder lies by default. The fixture points the process-wide
 * folder at a scratch directory and resets it afterwards, so no later test inherits a path that
 * has been deleted. The default location depends on environment variables, which ScopedEnv changes
 * and puts back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/DataFolder.h"
#include "tests/engine/data/ScratchDir.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override { DataFolder::Set(dir / "data"); }
    void TearDown() override { DataFolder::Set(""); }
    ScratchDir dir;
};

TEST_F(DataFolderTest, OnlyPlainFileNamesAreAccepted) {
    for (const char* name : {"map3.json", "map49.json", "settings.json", "My map.txt"})
        EXPECT_TRUE(DataFolder::IsPlainName(name)) << name;
    // Strings rather than char pointers, because the last name contains a NUL: 9 characters, the
    // NUL and 4 more make the explicit length 14. Without the length it would end at map1.json and
    // be a plain name.
    for (std::string name :
         {std::string(), std::string(".."), std::string("../map1.json"), std::string("a/b.json"),
          std::string("/etc/passwd"), std::string("a\\b.json"), std::string(".hidden"),
          std::string("map..json"), std::string("map1.json\0.txt", 14)})
        EXPECT_FALSE(DataFolder::IsPlainName(name)) << name;
}

TEST_F(DataFolderTest, RefusedNamesAreLoggedAndTouchNothingOutside) {
    // The file really exists, so a failed read or a false Exists below means refusal, not absence.
    dir.Write("outside.json", "secret");
    LogCapture log;
    EXPECT_FALSE(DataFolder::WriteText("../escaped.json", "x"));
    EXPECT_FALSE(DataFolder::ReadText("../outside.json"));
    EXPECT_FALSE(DataFolder::Exists("../outside.json"));
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
    EXPECT_TRUE(log.Contains("../escaped.json", LogLevel::Error));
    // The folder is dir/data, so this is where "../escaped.json" would have landed.
    EXPECT_FALSE(fs::exists(dir / "escaped.json"));
}

TEST_F(DataFolderTest, TheFolderIsCreatedOnFirstUse) {
    DataFolder::Set(dir / "deep/er/borvale/");
    // The trailing slash is dropped, and no file has to be written before the folder exists.
    EXPECT_EQ(DataFolder::Get(), dir / "deep/er/borvale");
    EXPECT_TRUE(fs::is_directory(dir / "deep/er/borvale"));
}

TEST_F(DataFolderTest, TextRoundTripsAsUtf8WithoutAByteOrderMark) {
    // The bytes C3 A8 are one accented letter in UTF-8; they must reach the disk unchanged.
    const std::string map = "{\"jsonBlocks\":[{\"objName\":\"Cr\xC3\xA8me\"}]}";
    ASSERT_TRUE(DataFolder::WriteText("map0.json", map));
    EXPECT_TRUE(DataFolder::Exists("map0.json"));
    EXPECT_EQ(ScratchDir::Read(dir / "data/map0.json"), map);
    EXPECT_EQ(DataFolder::ReadText("map0.json"), map);

    // A shorter save replaces the whole file and leaves no temporary file behind.
    ASSERT_TRUE(DataFolder::WriteText("map0.json", "{}"));
    EXPECT_EQ(DataFolder::ReadText("map0.json"), "{}");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "data"), fs::directory_iterator()), 1);
}

TEST_F(DataFolderTest, ReadingDropsAByteOrderMarkAndMissingFilesAreEmpty) {
    dir.Write("data/map1.json", "\xEF\xBB\xBF{}");
    EXPECT_EQ(DataFolder::ReadText("map1.json"), "{}");
    LogCapture log;
    EXPECT_FALSE(DataFolder::Exists("map2.json"));
    // A missing file gives nullopt, which callers can tell from a file that exists but is empty.
    EXPECT_EQ(DataFolder::ReadText("map2.json"), std::nullopt);
    EXPECT_TRUE(log.Entries().empty()) << "a missing map is normal, the game reports it";
}

// Sets or, for a null value, unsets an environment variable for one scope. The name pointer is
// kept, not copied, so it must outlive the object; the old value is copied, because setenv may
// invalidate what getenv returned. An empty old_ means the variable was not set before, so the
// destructor unsets it.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DataFolderDefaultTest, FollowsXdgDataHomeElseTheHomeFolder) {
    ScopedEnv home("HOME", "/home/player");
    struct Case {
        const char* xdg;
        const char* expected;
    };
    // Only an absolute XDG_DATA_HOME counts; unset, empty and relative values all fall back to
    // .local/share under HOME.
    for (Case c : {Case{"/srv/data", "/srv/data/borvale"},
                   Case{nullptr, "/home/player/.local/share/borvale"},
                   Case{"", "/home/player/.local/share/borvale"},
                   Case{"relative/dir", "/home/player/.local/share/borvale"}}) {
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(DataFolder::DefaultDir(), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }
}

}  // namespace
