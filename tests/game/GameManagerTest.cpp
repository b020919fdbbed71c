#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/store/SettingsStore.h"
#include "game/frame/GameHooks.h"
#include "game/shell/GameManager.h"
#include "tests/game/WorldTestKit.h"

namespace {

using Calls = std::vector<std::string>;

// Every hook of the shell records its name, so the order of the calls can be read back. The hooks
// other subsystems installed at program start are put back afterwards for the tests that follow.
class GameManagerTest : public ::testing::Test {
protected:
    GameManagerTest() : savedHooks(GameHooks::Get()) {
        engine::SettingsStore::Main().DeleteAll();
        GameHooks& h = GameHooks::Get();
        h = {};
        for (auto [hook, name] : std::initializer_list<std::pair<GameHooks::Step*, const char*>>{
                 {&h.initSkin, "initSkin"},
                 {&h.initMenu, "initMenu"},
                 {&h.setMapPreview, "setMapPreview"},
                 {&h.initAudioClip, "initAudioClip"},
                 {&h.resetSkill, "resetSkill"},
                 {&h.refreshGround, "refreshGround"},
                 {&h.checkJsonMapsExited, "checkJsonMapsExited"},
                 {&h.disableMapBorder, "disableMapBorder"},
                 {&h.setMinMaxBlockPosInCurrenMap, "setMinMaxBlockPosInCurrenMap"},
                 {&h.getBuildingsNearGround, "getBuildingsNearGround"},
                 {&h.saveOriginalCameraPos, "saveOriginalCameraPos"},
                 {&h.resetCamera, "resetCamera"},
                 {&h.setMapBorderPosition, "setMapBorderPosition"},
                 {&h.activeMapBorder, "activeMapBorder"},
                 {&h.setLimitCamera, "setLimitCamera"},
                 {&h.setCameraToLeftEdge, "setCameraToLeftEdge"}})
            *hook = [this, name] { calls.push_back(name); };
        h.setBlockCameraMove = [this](bool block) {
            calls.push_back(block ? "blockCamera" : "releaseCamera");
        };
        h.loadMapFromBuiltIn = [this](int index) {
            calls.push_back("loadMapFromBuiltIn " + std::to_string(index));
        };
    }
    ~GameManagerTest() override {
        GameHooks::Get() = savedHooks;
        GameManager::SetEffectIsOn(true);
        GameManager::SetFireIsOn(true);
    }
    GameManager* Make() {
        return engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    }
    void Frame() { engine.Frame(1 / 60.0f); }

    GameHooks savedHooks;
    world_test::UseWorldAssets assets;  // and its data folder for the settings store
    engine::Engine engine;
    Calls calls;
};

TEST_F(GameManagerTest, StartUpRunsItsStepsInOrderAndWritesTheFirstRunSettings) {
    Make();
    EXPECT_EQ(calls, Calls{"initSkin"});
    EXPECT_EQ(GameManager::spriteBurnColor,
              (engine::Color{0x57 / 255.0f, 0x57 / 255.0f, 0x57 / 255.0f, 1}));
    EXPECT_FALSE(engine::SettingsStore::Main().HasKey("SetFirstTimePlayGame"));
    Frame();
    EXPECT_EQ(calls,
              (Calls{"initSkin", "initMenu", "setMapPreview", "initAudioClip", "blockCamera"}));
    EXPECT_EQ(engine::SettingsStore::Main().GetInt("SetFirstTimePlayGame"), 1);
    Frame();
    EXPECT_EQ(calls.size(), 5u);
}

TEST_F(GameManagerTest, SwitchesFollowTheStoredSettings) {
    engine::SettingsStore& store = engine::SettingsStore::Main();
    store.SetInt("SetFirstTimePlayGame", 1);
    store.SetInt("effect_IsOn", 1);
    store.SetInt("fire_IsOn", 0);
    Make();
    Frame();
    EXPECT_TRUE(GameManager::effectIsOn());
    EXPECT_FALSE(GameManager::fireIsOn());
}

TEST_F(GameManagerTest, FrameRateIsSetOncePerProcess) {
    GameManager::isTargetFrameRate = false;
    engine::Time::targetFrameRate = -1;
    Make();
    EXPECT_EQ(engine::Time::targetFrameRate, 60);
    engine::Time::targetFrameRate = 30;
    Make();  // the play scene started again
    EXPECT_EQ(engine::Time::targetFrameRate, 30);
}

TEST_F(GameManagerTest, MapLoadNotifiesFirstAndMeasuresExactlyOneFrameLater) {
    GameManager* gm = Make();
    Frame();
    calls.clear();
    gm->onLoadMapEvent.Add([this] { calls.push_back("onLoadMapEvent"); });
    CallbackList::Token once = 0;
    once = gm->onLoadMapEvent.Add([&] {
        calls.push_back("leaves");
        gm->onLoadMapEvent.Remove(once);
    });

    gm->LoadMap(3);
    EXPECT_EQ(calls, (Calls{"onLoadMapEvent", "leaves", "resetSkill", "refreshGround",
                            "checkJsonMapsExited", "disableMapBorder", "loadMapFromBuiltIn 3"}));
    calls.clear();
    Frame();
    EXPECT_EQ(calls,
              (Calls{"setMinMaxBlockPosInCurrenMap", "getBuildingsNearGround",
                     "saveOriginalCameraPos", "resetCamera", "setMapBorderPosition",
                     "activeMapBorder", "setLimitCamera", "releaseCamera", "setCameraToLeftEdge"}));

    calls.clear();
    gm->LoadMap(0);
    EXPECT_EQ(calls.front(), "onLoadMapEvent");
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "leaves"), 0) << "it unsubscribed";
}

TEST_F(GameManagerTest, RunsWithNoSubsystemHookedIn) {
    GameHooks::Get() = {};
    GameManager* gm = Make();
    Frame();
    gm->LoadMap(1);
    Frame();
    EXPECT_TRUE(calls.empty());
}

}  // namespace
