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
#include "engine/resources/Resources.h"
#include "game/shell/GameManager.h"
#include "game/skills/BombBase.h"
#include "tests/engine/data/ScratchDir.h"
#include "tests/game/PlaySceneFixture.h"

namespace {

using nlohmann::ordered_json;

// The play scene headless over the built assets, driven by scenario lines as the game is.
class ExplosionScenarioTest : public PlaySceneFixture {
protected:
    void SetUp() override {
        PlaySceneFixture::SetUp();
        RegisterSettingCommand();
        RegisterExplodeCommand();
    }
    void TearDown() override {
        GameManager::SetEffectIsOn(true);
        PlaySceneFixture::TearDown();
    }
    // Just inside the left wall of the first map's first building, three quarters up.
    static constexpr const char* kInTheHouse =
        "{\"building\": 0, \"at\": [0, 0.75], \"plus\": [0.5, 0]}";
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
    EXPECT_EQ(after["pools"]["Effects/RandomExplode4"]["inUse"], 0) << "the blast's went back";
    EXPECT_GT(after["blocks"]["broken"].get<int>(), 0);
    EXPECT_GT(after["joints"]["broken"].get<int>(), 0);
    // What the blast cut loose may still be coming down, throwing dust as it breaks.
    auto settled = Run(runner, "{\"wait\": 7}");
    EXPECT_EQ(settled["effectsInUse"], 0) << "every effect went back to its pool";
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

// The numbers are checked as the script is read; the effect's name only the game knows.
TEST_F(ExplosionScenarioTest, AnUnknownEffectStopsTheRunAndNamesTheLine) {
    GameSession session(true);
    ASSERT_TRUE(session.LoadFirstScene("BorvaleScene"));
    ScenarioRunner runner(session.engine());
    testing::internal::CaptureStderr();
    Run(runner, "{\"frames\": 1}\n{\"explode\": {\"at\": [0, 0], \"effect\": \"BigBang\"}}", 2);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("line 2: explode: effect wants"), std::string::npos) << err;
    EXPECT_EQ(BombBase::explosionCount, 0);
}

}  // namespace
