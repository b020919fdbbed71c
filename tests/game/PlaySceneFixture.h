#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "app/MapCommands.h"
#include "app/ScenarioRunner.h"
#include "app/ScenarioScript.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/ProjectSettings.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Sprites.h"
#include "engine/resources/AssetRoot.h"
#include "engine/resources/Resources.h"
#include "engine/store/DataFolder.h"
#include "engine/store/SettingsStore.h"
#include "tests/engine/data/ScratchDir.h"
#include "tests/game/ProjectSettingsFile.h"

#ifndef BORVALE_TEST_ASSET_DIR
#define BORVALE_TEST_ASSET_DIR "assets"
#endif

// The built assets: the committed maps and the generated templates, sprites and sounds.
inline std::string BuiltAssets() {
    const char* dir = std::getenv("BORVALE_ASSETS");
    return dir ? dir : BORVALE_TEST_ASSET_DIR;
}

// The play scene's world headless over the built assets, with the project's layers and the
// map commands, driven by scenario lines as the game runs its scripts.
class PlaySceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot_ = engine::AssetRoot::Get();
        engine::AssetRoot::Set(BuiltAssets());
        engine::DataFolder::Set(Data().path().string());
        engine::Resources::ClearCache();
        engine::Sprites::Reset();
        nlohmann::json settings = ReadProjectSettings();
        engine::LoadProjectSettings(settings);
        engine::SortingLayers::Read(settings.value("sortingLayers", nlohmann::json::array()));
        RegisterMapCommands();
        // A player who has been through the tutorials: a lesson's dark panel would take the
        // touches the tests make. The tutorial tests delete the key.
        engine::SettingsStore::Main().SetInt(kTutorialCompleteKey, kAllTutorialsDone);
        // Skins, walks and blasts draw from the random stream: the same whatever ran before.
        engine::Random::Seed(1);
    }
    void TearDown() override {
        // Scripts store settings (the map, the effects switch) in the one store of the run;
        // they must not reach the tests that follow.
        engine::SettingsStore::Main().DeleteAll();
        engine::Layers::Reset();
        engine::LayerCollisionMatrix::Reset();
        engine::Resources::ClearCache();
        engine::Sprites::Reset();
        engine::AssetRoot::Set(previousRoot_);
        engine::DataFolder::Set("");
    }

    // Runs the lines and returns the dump taken after them; `code` is the run's exit code.
    nlohmann::ordered_json Run(ScenarioRunner& runner, const std::string& script, int code = 0) {
        std::string error;
        auto commands = ParseScenario(script + "\n{\"dump\": \"" + dump_ + "\"}\n", &error);
        EXPECT_TRUE(commands) << error;
        if (!commands) return {};
        EXPECT_EQ(runner.Run(*commands), code);
        return code == 0 ? nlohmann::ordered_json::parse(ScratchDir::Read(dump_))
                         : nlohmann::ordered_json{};
    }

    // One for the whole run: the settings store keeps the folder it was first opened in.
    static ScratchDir& Data() {
        static ScratchDir data;
        return data;
    }

    std::string dump_ = Data() / "dump.json";

    static constexpr const char* kTutorialCompleteKey = "tutorialComplete";
    static constexpr int kAllTutorialsDone = 6;

private:
    std::string previousRoot_;
};
