/*
 * Writes small asset trees into a scratch folder and checks how Resources finds, caches and
 * refuses them. Asset puts a file under the root, and the tests ask for it by a path without
 * extension. The asset root and the cache are shared by the process, so the fixture swaps the root
 * and clears the cache both before and after a test. Most failures are checked twice over: by the
 * empty result and by what reached the log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/AssetRoot.h"
#include "engine/resources/Resources.h"
#include "tests/engine/data/ScratchDir.h"

using namespace engine;

namespace {

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot_ = AssetRoot::Get();
        AssetRoot::Set(dir / "assets");
        // Cleared after the root changes, so that nothing cached under the former root can answer
        // for this one.
        Resources::ClearCache();
    }
    void TearDown() override {
        AssetRoot::Set(previousRoot_);
        Resources::ClearCache();
    }
    // Always writes below the root; a test that needs a file outside it calls dir.Write directly.
    void Asset(const std::string& relative, const std::string& text) {
        dir.Write("assets/" + relative, text);
    }

    ScratchDir dir;

private:
    std::string previousRoot_;
};

TEST_F(ResourcesTest, TextIsFoundAsJsonOrTxtAndKeptForTheProcess) {
    Asset("MapJson/map1.json", "{\"jsonBlocks\":[]}");
    Asset("Notes/readme.txt", "plain");
    Asset("Both/x.json", "json");
    Asset("Both/x.txt", "txt");
    EXPECT_EQ(Resources::Text("MapJson/map1"), "{\"jsonBlocks\":[]}");
    EXPECT_EQ(Resources::Text("Notes/readme"), "plain");
    // With both files present, the .json one wins over the .txt one.
    EXPECT_EQ(Resources::Text("Both/x"), "json");

    // Rewritten after the first read, so getting the old text back shows that the cache answered
    // and not the disk.
    Asset("MapJson/map1.json", "changed on disk");
    EXPECT_EQ(Resources::Text("MapJson/map1"), "{\"jsonBlocks\":[]}");
}

TEST_F(ResourcesTest, AMissingResourceIsEmptyWithOneLogLine) {
    LogCapture log;
    EXPECT_EQ(Resources::Text("MapJson/map7"), std::nullopt);
    EXPECT_EQ(Resources::Text("MapJson/map7"), std::nullopt);
    EXPECT_FALSE(Resources::Template("Blocks/Nothing"));
    EXPECT_FALSE(Resources::Template("Blocks/Nothing"));
    EXPECT_EQ(Resources::ClipPath("AudioClip/Silence"), std::nullopt);
    EXPECT_EQ(Resources::ClipPath("AudioClip/Silence"), std::nullopt);
    EXPECT_TRUE(Resources::AllTexts("NoFolder").empty());
    // Seven calls but four lines: a repeated miss is not logged again.
    ASSERT_EQ(log.Entries().size(), 4u);
    EXPECT_TRUE(log.Contains("MapJson/map7", LogLevel::Warning));
    EXPECT_TRUE(log.Contains("Blocks/Nothing", LogLevel::Warning));
    EXPECT_TRUE(log.Contains("AudioClip/Silence", LogLevel::Warning));
    EXPECT_TRUE(log.Contains("NoFolder", LogLevel::Warning));
}

TEST_F(ResourcesTest, AllTextsListsTheFolderInNaturalOrder) {
    for (const char* name : {"map10", "map2", "map1", "map02b"})
        Asset(std::string("MapJson/") + name + ".json", name);
    Asset("MapJson/notes.txt", "notes");
    Asset("MapJson/preview.png", "not a text");
    Asset("MapJson/Sub/map3.json", "nested, not listed");

    std::vector<std::string> names;
    for (auto& entry : Resources::AllTexts("MapJson")) {
        names.push_back(entry.name);
        if (entry.name != "notes") {
            EXPECT_EQ(entry.text, entry.name);
        }
    }
    // Runs of digits compare as numbers, so map2 comes before map10. In map02b the 02 equals 2,
    // and the extra letter puts it after map2.
    EXPECT_EQ(names, (std::vector<std::string>{"map1", "map2", "map02b", "map10", "notes"}));
}

TEST_F(ResourcesTest, UnreadableTemplatesAreEmptyAndNameTheFile) {
    struct Case {
        const char* path;
        const char* text;
    };
    // The first text is JSON cut short; the second is valid JSON, but a list where a template is
    // expected.
    for (Case c : {Case{"Blocks/Broken", "{\"name\": "}, Case{"Blocks/List", "[1, 2]"}}) {
        Asset(std::string(c.path) + ".json", c.text);
        // A new capture for each case, so the single error counted belongs to this path even
        // though it is asked for twice.
        LogCapture log;
        EXPECT_FALSE(Resources::Template(c.path)) << c.path;
        EXPECT_FALSE(Resources::Template(c.path)) << c.path;
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << c.path;
        EXPECT_TRUE(log.Contains(c.path, LogLevel::Error)) << c.path;
    }
}

TEST_F(ResourcesTest, ClipsResolveToTheirWaveFile) {
    // Four letters are no playable sound, so resolving a clip cannot depend on decoding it.
    Asset("AudioClip/MediumExplosion.wav", "RIFF");
    EXPECT_EQ(Resources::ClipPath("AudioClip/MediumExplosion"),
              dir / "assets/AudioClip/MediumExplosion.wav");
}

TEST_F(ResourcesTest, ExistsSeesEveryKindAndNeverLogs) {
    Asset("MapJson/map1.json", "{}");
    Asset("Notes/a.txt", "");
    Asset("MapImage/Map1.png", "");
    Asset("AudioClip/Click.wav", "");
    LogCapture log;
    for (const char* path : {"MapJson/map1", "Notes/a", "MapImage/Map1", "AudioClip/Click"})
        EXPECT_TRUE(Resources::Exists(path)) << path;
    // A missing file, a folder, and a path that leaves the root and comes back to a file that does
    // exist.
    for (const char* path : {"MapJson/map2", "MapJson", "../assets/MapJson/map1"})
        EXPECT_FALSE(Resources::Exists(path)) << path;
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(ResourcesTest, PathsThatClimbOutOfTheAssetRootAreRefused) {
    // Lies beside the assets folder and really exists, so an empty result below means refusal and
    // not a missing file.
    dir.Write("secret.json", "{\"name\": \"secret\"}");
    LogCapture log;
    EXPECT_EQ(Resources::Text("../secret"), std::nullopt);
    EXPECT_FALSE(Resources::Template("MapJson/../../secret"));
    EXPECT_EQ(Resources::Text(dir / "secret"), std::nullopt);
    // One error for each way out: a leading "..", a ".." further along, and a full path. Plain
    // misses are only warnings.
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
}

}  // namespace
