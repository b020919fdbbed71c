/*
 * Checks the sound manager inside the real scenes: first across two loads of the play scene, then
 * in a loaded map with burning blocks. The scene test uses the audio rig's world, while the
 * scenario test builds a whole GameSession and reads most of its result from the state dump. The
 * scenario fixture changes global state such as the asset root, so its destructor has to restore
 * or reset it for the tests that follow.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/MapCommands.h"
#include "app/ScenarioRunner.h"
#include "app/ScenarioScript.h"
#include "engine/resources/Scenes.h"
#include "game/frame/GameConfig.h"
#include "game/frame/StateDump.h"
#include "game/maps/MapManager.h"
#include "game/shell/GameManager.h"
#include "game/world/BlockBase.h"
#include "tests/game/AudioTestRig.h"

namespace {

using enum audioEnum;

// The sound manager as the play scene holds it.
class AudioSceneTest : public AudioTest {
protected:
    AudioSceneTest() { engine::Scenes::Install(engine); }
};

TEST_F(AudioSceneTest, TheFirstManagerOutlivesSceneReloadsAndTheNewcomerLeaves) {
    engine::Scenes::Install(engine);
    ASSERT_TRUE(engine.LoadSceneNow(GameConfig::playGameSceneName));
    engine.Frame(kFrame);
    AudioManager* first = AudioManager::instance();
    ASSERT_NE(first, nullptr);
    // One value of the enum has no entry in the table, hence the minus one.
    EXPECT_EQ(first->soundList.size(), EnumCount<audioEnum>() - 1) << "built at start-up";
    EXPECT_TRUE(first->gameObject()->keptAcrossLoads());
    first->PlaySound(TimeBomb);

    ASSERT_TRUE(engine.LoadSceneNow(GameConfig::playGameSceneName));
    // The frame after the load lets the second manager find the first and remove itself before the
    // managers are counted.
    engine.Frame(kFrame);
    EXPECT_EQ(AudioManager::instance(), first);
    int managers = 0;
    for (const auto& root : engine.roots())
        managers += root->GetComponent<AudioManager>() != nullptr;
    EXPECT_EQ(managers, 1);
    EXPECT_EQ(first->soundList.size(), EnumCount<audioEnum>() - 1) << "rebuilt by the new start";
    first->PlaySound(MediumExplosion);
    EXPECT_EQ(PlayingNow(*first, MediumExplosion), 1);
}

// The headless game as scenario scripts drive it.
class AudioScenarioTest : public ::testing::Test {
protected:
    AudioScenarioTest() {
        world_test::WorldAssets::Root();  // the scratch data folder
        const char* dir = std::getenv("BORVALE_ASSETS");
        // The root in force is kept for the destructor, and the cache is cleared below so that
        // nothing loaded from it is served for the new one.
        previousRoot_ = engine::AssetRoot::Get();
        engine::AssetRoot::Set(dir ? dir : BORVALE_TEST_ASSET_DIR);
        engine::Resources::ClearCache();
        nlohmann::json settings = ReadProjectSettings();
        engine::LoadProjectSettings(settings);
        engine::SortingLayers::Read(settings.value("sortingLayers", nlohmann::json::array()));
        RegisterMapCommands();
    }
    ~AudioScenarioTest() override {
        engine::Resources::ClearCache();
        engine::AssetRoot::Set(previousRoot_);
        engine::Layers::Reset();
        engine::LayerCollisionMatrix::Reset();
    }
    // Returns void because ASSERT_TRUE leaves the function with a bare return. A script that does
    // not parse stops here with the parser's message, but the calling test goes on.
    void Run(ScenarioRunner& runner, const std::string& script) {
        std::string error;
        auto commands = ParseScenario(script, &error);
        ASSERT_TRUE(commands) << error;
        EXPECT_EQ(runner.Run(*commands), 0);
    }

private:
    std::string previousRoot_;
};

TEST_F(AudioScenarioTest, BurningBlocksOfALoadedMapCrackleOneAtATime) {
    GameSession session(true);
    ASSERT_TRUE(session.LoadFirstScene("BorvaleScene"));
    ScenarioRunner runner(session.engine());
    Run(runner, "{\"load_map\": 0}\n{\"wait\": 0.5}");
    std::vector<BlockBase*> lit;
    for (BlockBase* block :
         MapManager::instance()->LoadFromFile->GetComponentsInChildren<BlockBase>()) {
        if (lit.size() == 5) break;
        block->IStartBurn();
        // A block counts only if IStartBurn really left it burning.
        if (block->isBurning) lit.push_back(block);
    }
    ASSERT_EQ(lit.size(), 5u);
    Run(runner, "{\"wait\": 0.5}");
    nlohmann::ordered_json sounds = StateDump::Build()["sounds"];
    // Five fires together yield one started crackle, still sounding, and a single player.
    EXPECT_EQ(sounds["started"]["FireSpear"], 1);
    EXPECT_EQ(sounds["playing"]["FireSpear"], 1);
    EXPECT_EQ(AudioManager::instance()->soundList.at(FireSpear).audioSource.size(), 1u);
}

}  // namespace
