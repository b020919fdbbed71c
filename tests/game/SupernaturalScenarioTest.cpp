// The black hole, the gravity weapon, the worm and the laser mothership in the headless game on
// a mid-size built-in map, as a player uses them: play, choose the skill, tap the town, wait,
// and read the state dump. Taps aim at points of the town found from the map's measured
// extent, never at one block, so regenerated maps keep the checks meaningful.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/GameSession.h"
#include "app/InterfaceCommands.h"
#include "app/PointerCommands.h"
#include "app/ScenarioRunner.h"
#include "app/SettingCommand.h"
#include "app/SkillCommand.h"
#include "engine/core/GameObject.h"
#include "game/frame/PoolManager.h"
#include "game/maps/MapManager.h"
#include "game/shell/GameManager.h"
#include "game/world/BlockBase.h"
#include "game/world/GroundLayer.h"
#include "tests/game/PlaySceneFixture.h"

namespace {

using nlohmann::ordered_json;

constexpr int kMidSizeMap = 10;
// Taps stay this high above the ground, clear of the skill tabs at the bottom of the screen.
constexpr float kTapY = -10;

class SupernaturalScenarioTest : public PlaySceneFixture {
protected:
    void TearDown() override {
        GameManager::SetEffectIsOn(true);
        PlaySceneFixture::TearDown();
    }
    void SetUp() override {
        PlaySceneFixture::SetUp();
        RegisterPointerCommands();
        RegisterInterfaceCommands();
        RegisterSkillCommand();
        RegisterSettingCommand();
        ASSERT_TRUE(session.LoadFirstScene("BorvaleScene"));
        start = Run(runner, "{\"button\": \"PlayButton\"}\n{\"load_map\": " +
                                std::to_string(kMidSizeMap) + "}\n{\"wait\": 1}");
        ASSERT_TRUE(start.contains("map"));
    }

    // A point `along` (0 to 1) the part of the town in view, at tap height.
    std::string TownPoint(float along) const {
        float left = std::max(start["map"]["extent"]["min"].get<float>(), ViewLeft());
        float right = std::min(start["map"]["extent"]["max"].get<float>(), ViewRight());
        float x = left + (right - left) * along;
        return ordered_json::array({x, kTapY}).dump();
    }
    float ViewLeft() const { return start["camera"]["x"].get<float>() - kHalfView; }
    float ViewRight() const { return start["camera"]["x"].get<float>() + kHalfView; }

    static ordered_json Pool(const ordered_json& dump, const std::string& path) {
        return dump["pools"].value(path, ordered_json{{"parked", 0}, {"inUse", 0}});
    }
    // Nothing the skills pooled is out of its pool.
    static void ExpectAllParked(const ordered_json& dump) {
        for (const char* path :
             {"Object/BlackHole", "Object/GravityWeapon", "Object/ToiletMotherShip",
              "Effects/BlackHoleSuck", "Effects/ToiletLaserExplode", "Effects/ToiletLaserBurning"})
            EXPECT_EQ(Pool(dump, path)["inUse"], 0) << path;
    }
    static float TallestBlockTop() {
        float top = GroundLayer::GetGroundYPos();
        for (BlockBase* b :
             MapManager::instance()->LoadFromFile->GetComponentsInChildren<BlockBase>())
            top = std::max(top, b->gameObject()->position().y);
        return top - GroundLayer::GetGroundYPos();
    }

    // Half the view's width at the start size on the reference screen.
    static constexpr float kHalfView = 30.0f * 1820 / 1080 - 4;

    GameSession session{true};
    ScenarioRunner runner{session.engine()};
    ordered_json start;
};

TEST_F(SupernaturalScenarioTest, BlackHolesSwallowTheTownAndHandPooledThingsBack) {
    auto open = Run(runner, "{\"skill\": \"BlackHole\"}\n{\"tap\": " + TownPoint(0.2f) +
                                "}\n{\"tap\": " + TownPoint(0.5f) +
                                "}\n{\"tap\": " + TownPoint(0.8f) + "}\n{\"wait\": 5}");
    EXPECT_EQ(Pool(open, "Object/BlackHole")["inUse"], 3) << "taps are never refused";
    EXPECT_EQ(open["sounds"]["started"]["BlackHole"], 3);

    auto burst = Run(runner, "{\"wait\": 6}");
    EXPECT_GE(burst["blackHole"]["swallowed"].get<int>(), 20);
    EXPECT_GT(burst["blackHole"]["thrownBack"].get<int>(), 0);
    EXPECT_LT(burst["blackHole"]["thrownBack"], burst["blackHole"]["swallowed"]);
    EXPECT_LT(burst["blocks"]["active"], start["blocks"]["active"]);
    EXPECT_EQ(Pool(burst, "Object/BlackHole")["parked"], 3) << "each went back at its end";
    ExpectAllParked(Run(runner, "{\"wait\": 2}"));
}

TEST_F(SupernaturalScenarioTest, GravityWeaponLiftsSlamsAndBreaksThenAResetParksIt) {
    float tallest = TallestBlockTop();
    auto lifted = Run(runner, "{\"skill\": \"GravityEffect\"}\n{\"tap\": " + TownPoint(0.3f) +
                                  "}\n{\"tap\": " + TownPoint(0.6f) + "}\n{\"wait\": 8}");
    EXPECT_EQ(Pool(lifted, "Object/GravityWeapon")["inUse"], 1) << "the second tap came too soon";
    EXPECT_EQ(lifted["gravityWeapon"]["cycles"], 2);
    EXPECT_GT(lifted["gravityWeapon"]["highestLift"].get<float>(), tallest + 5)
        << "blocks rose well above the tallest building";
    EXPECT_GT(lifted["blocks"]["broken"].get<int>(), 5);
    EXPECT_GE(lifted["sounds"]["started"]["MediumExplosion"].get<int>(), 1) << "the slam";

    auto reset = Run(runner, "{\"load_map\": " + std::to_string(kMidSizeMap) + "}\n{\"wait\": 1}");
    EXPECT_EQ(Pool(reset, "Object/GravityWeapon")["parked"], 1);
    ExpectAllParked(reset);
}

TEST_F(SupernaturalScenarioTest, WithEffectsOffTheGravityWeaponStillLiftsSlamsAndDigsUnseen) {
    auto slammed = Run(runner,
                       "{\"setting\": {\"effect_IsOn\": 0}}\n{\"skill\": \"GravityEffect\"}\n"
                       "{\"tap\": " +
                           TownPoint(0.3f) + "}\n{\"wait\": 4.5}");
    // Flames belong to the fire switch: a car the slam breaks burns, effects on or off.
    const int flames = slammed["effects"].value("FireBurnBuilding", 0);
    EXPECT_EQ(slammed["effectsInUse"].get<int>() - flames, 0)
        << "no beam source, power ball burst or dirt";
    EXPECT_GE(slammed["sounds"]["started"]["MediumExplosion"].get<int>(), 1);
    EXPECT_GT(slammed["gravityWeapon"]["highestLift"].get<float>(), 0);
    EXPECT_GT(slammed["gravityWeapon"]["loosened"].get<int>(), 0);
}

TEST_F(SupernaturalScenarioTest, WormRisesEatsThroughBlocksDivesAndIsGone) {
    auto striking = Run(runner, "{\"skill\": \"Worm\"}\n{\"tap\": " + TownPoint(0.4f) +
                                    "}\n{\"tap\": " + TownPoint(0.6f) + "}\n{\"wait\": 10}");
    EXPECT_EQ(striking["worm"]["alive"], 1) << "the second tap came too soon";
    EXPECT_GT(striking["worm"]["bites"].get<int>(), 0);
    EXPECT_GT(striking["worm"]["damage"].get<float>(), 0);
    EXPECT_GT(striking["blocks"]["broken"].get<int>(), 0);

    auto gone = Run(runner, "{\"wait\": 8}");
    EXPECT_EQ(gone["worm"]["alive"], 0);
    EXPECT_GE(gone["sounds"]["started"]["WormQuake"].get<int>(), 2) << "rising and diving";
}

TEST_F(SupernaturalScenarioTest, AMapLoadRemovesARisingWorm) {
    Run(runner, "{\"skill\": \"Worm\"}\n{\"tap\": " + TownPoint(0.5f) + "}\n{\"wait\": 2}");
    auto reset =
        Run(runner, "{\"load_map\": " + std::to_string(kMidSizeMap) + "}\n{\"frames\": 2}");
    EXPECT_EQ(reset["worm"]["alive"], 0);
}

TEST_F(SupernaturalScenarioTest, MothershipBurnsAlongItsSweepAndLeavesTheMap) {
    auto burning = Run(runner, "{\"skill\": \"ToiletMotherShip\"}\n{\"tap\": " + TownPoint(0.5f) +
                                   "}\n{\"wait\": 7}");
    EXPECT_EQ(Pool(burning, "Object/ToiletMotherShip")["inUse"], 1);
    EXPECT_GT(burning["mothership"]["laserHits"].get<int>(), 10);
    EXPECT_GT(burning["mothership"]["laserExplosions"].get<int>(), 0);
    EXPECT_GT(burning["blocks"]["broken"].get<int>(), 10);
    EXPECT_EQ(burning["sounds"]["started"]["ToiletShootLaser"], 1);

    auto gone = Run(runner, "{\"wait\": 10}");
    EXPECT_EQ(gone["mothership"]["flownOff"], 1);
    EXPECT_EQ(Pool(gone, "Object/ToiletMotherShip")["parked"], 1);
    ExpectAllParked(Run(runner, "{\"wait\": 2}"));
}

}  // namespace
