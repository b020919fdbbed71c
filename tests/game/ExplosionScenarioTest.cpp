#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/ExplodeCommand.h"
#include "app/GameSession.h"
#include "app/MapCommands.h"
#include "app/ScenarioRunner.h"
#include "app/ScenarioScript.h"
#include "app/SettingCommand.h"
#include "engine/core/Layers.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/ProjectSettings.h"
#include "engine/render/SortingLayers.h"
#include "engine/resources/AssetRoot.h"
#include "engine/resources/Resources.h"
#include "engine/store/DataFolder.h"
#include "engine/store/SettingsStore.h"
#include "game/frame/GameManager.h"
#include "game/skills/BombBase.h"
#include "tests/engine/data/ScratchDir.h"
#include "tests/game/ProjectSettingsFile.h"

#ifndef BORVALE_TEST_ASSET_DIR
#define BORVALE_TEST_ASSET_DIR "assets"
#endif

namespace {

using nlohmann::ordered_json;

// The play scene headless over the built assets, driven by scenario lines as the game is.
class ExplosionScenarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot_ = engine::AssetRoot::Get();
        const char* dir = std::getenv("BORVALE_ASSETS");
        engine::AssetRoot::Set(dir ? dir : BORVALE_TEST_ASSET_DIR);
        engine::DataFolder::Set(Data().path().string());
        engine::Resources::ClearCache();
        nlohmann::json settings = ReadProjectSettings();
        engine::LoadProjectSettings(settings);
        engine::SortingLayers::Read(settings.value("sortingLayers", nlohmann::json::array()));
        RegisterMapCommands();
        RegisterSettingCommand();
        RegisterExplodeCommand();
        BombBase::explosionCount = 0;
        BombBase::explosionsByKind.clear();
    }
    void TearDown() override {
        // The scripts store settings (the map, the effects switch) in the process-wide store;
        // they must not reach the tests that follow.
        engine::SettingsStore::Main().DeleteAll();
        GameManager::SetEffectIsOn(true);
        engine::Layers::Reset();
        engine::LayerCollisionMatrix::Reset();
        engine::Resources::ClearCache();
        engine::AssetRoot::Set(previousRoot_);
        engine::DataFolder::Set("");
    }
    static ScratchDir& Data() {
        static ScratchDir data;
        return data;
    }

    // Runs the lines and returns the dump taken after them; `code` is the run's exit code.
    ordered_json Run(ScenarioRunner& runner, const std::string& script, int code = 0) {
        std::string error;
        auto commands = ParseScenario(script + "\n{\"dump\": \"" + dump_ + "\"}\n", &error);
        EXPECT_TRUE(commands) << error;
        if (!commands) return {};
        EXPECT_EQ(runner.Run(*commands), code);
        return code == 0 ? ordered_json::parse(ScratchDir::Read(dump_)) : ordered_json{};
    }

    std::string dump_ = Data() / "dump.json";
    // Inside the upper floor of the first map's house.
    static constexpr const char* kInTheHouse = "[-8.5, -21.5]";

private:
    std::string previousRoot_;
};

TEST_F(ExplosionScenarioTest, ABlastInTheHouseBreaksItAndItsEffectGoesBack) {
    GameSession session(true);
    ASSERT_TRUE(session.LoadFirstScene("BorvaleScene"));
    ScenarioRunner runner(session.engine());
    auto before = Run(runner, "{\"load_map\": 0}\n{\"wait\": 2}");
    EXPECT_EQ(before["explosions"], 0);
    EXPECT_EQ(before["effectsInUse"], 0);

    auto during = Run(runner, std::string("{\"explode\": {\"at\": ") + kInTheHouse +
                                  ", \"effect\": \"RandomExplode4\"}}\n{\"frames\": 6}");
    EXPECT_EQ(during["explosions"], 1);
    EXPECT_EQ(during["explosionsByKind"]["BombBase"], 1);
    EXPECT_EQ(during["effects"]["RandomExplode4"], 1) << "and the dust of what broke";
    EXPECT_GT(during["effectsInUse"].get<int>(), 1);

    auto after = Run(runner, "{\"wait\": 3}");
    EXPECT_EQ(after["effectsInUse"], 0) << "every effect went back to its pool";
    EXPECT_GT(after["blocks"]["broken"].get<int>(), 0);
    EXPECT_GT(after["joints"]["broken"].get<int>(), 0);
}

TEST_F(ExplosionScenarioTest, WithEffectsOffTheHouseStillBreaks) {
    GameSession session(true);
    ASSERT_TRUE(session.LoadFirstScene("BorvaleScene"));
    ScenarioRunner runner(session.engine());
    Run(runner, "{\"load_map\": 0}\n{\"wait\": 2}\n{\"setting\": {\"effect_IsOn\": 0}}");
    auto dump =
        Run(runner, std::string("{\"explode\": {\"at\": ") + kInTheHouse + "}}\n{\"frames\": 2}");
    EXPECT_EQ(dump["explosions"], 1);
    EXPECT_EQ(dump["effectsInUse"], 0);
    dump = Run(runner, "{\"wait\": 3}");
    EXPECT_GT(dump["blocks"]["broken"].get<int>(), 0);
}

TEST_F(ExplosionScenarioTest, BadValuesStopTheRunAndNameTheLine) {
    GameSession session(true);
    ASSERT_TRUE(session.LoadFirstScene("BorvaleScene"));
    ScenarioRunner runner(session.engine());
    for (const char* bad : {"{\"explode\": {\"at\": [0, 0], \"effect\": \"BigBang\"}}",
                            "{\"explode\": {\"at\": [0, 0], \"count\": 2.5}}",
                            "{\"explode\": {\"at\": [0, 0], \"damage\": [9, 3]}}",
                            "{\"explode\": {\"at\": [0, 0], \"scale\": 0}}"}) {
        SCOPED_TRACE(bad);
        testing::internal::CaptureStderr();
        Run(runner, std::string("{\"frames\": 1}\n") + bad, 1);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("line 2: explode: "), std::string::npos) << err;
    }
    EXPECT_EQ(BombBase::explosionCount, 0);
}

}  // namespace
