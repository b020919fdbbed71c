#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/InterfaceCommands.h"
#include "app/PointerCommands.h"
#include "app/ScenarioRunner.h"
#include "app/SkillCommand.h"
#include "engine/core/GameObject.h"
#include "game/frame/PoolManager.h"
#include "game/skills/BombBase.h"
#include "game/skills/military/K300PBastionMissile.h"
#include "game/skills/military/K300PTruck.h"
#include "game/skills/military/RocketArtilleryMissile.h"
#include "game/skills/military/Tank.h"
#include "game/ui/CameraManager.h"
#include "game/world/GroundLayer.h"
#include "tests/game/PlaySceneFixture.h"
#include "tests/game/TownProbe.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using nlohmann::ordered_json;

// The tank, the heavy missile truck and the rocket artillery on a mid-size built-in map,
// played through the skill buttons and taps as a player would.
class GroundWeaponsScenarioTest : public PlaySceneFixture {
protected:
    void SetUp() override {
        PlaySceneFixture::SetUp();
        RegisterSkillCommand();
        RegisterPointerCommands();
        RegisterInterfaceCommands();
        ASSERT_TRUE(session_.LoadFirstScene("BorvaleScene"));
        Run(runner_, "{\"frames\": 2}\n{\"load_map\": 0}\n{\"wait\": 1}");
        // Right of the start view's centre: a building's ground floor.
        float centre = CameraX(), edge = centre + CameraManager::cameraHalfWidth;
        town_probe::Span building = town_probe::FirstBuilding(centre + 1, edge - 4);
        // One whose left wall stands right of the centre, not one the centre is inside.
        if (building.Width() > 0 && building.x0 <= centre + 1)
            building = town_probe::FirstBuilding(building.x1 + 0.5f, edge - 4);
        ASSERT_GT(building.Width(), 0) << "a building right of the centre";
        house_ = {building.Middle(), GroundLayer::GetGroundYPos() + 3};
        field_ = {building.x0 + 1, GroundLayer::GetGroundYPos() + 2};
    }

    // The missiles and rockets come in from the left over whatever stands there: clear the
    // view left of the building so that they meet nothing before its wall.
    void ClearTheField() {
        float left = CameraX() - CameraManager::cameraHalfWidth;
        ASSERT_GT(town_probe::ClearBlocks(left - 40, field_.x - 1.5f), 0);
        runner_.RunFrames(2);
    }

    // The live copies of a skill class under the pools' skill holder.
    template <class T>
    std::vector<T*> Live() {
        std::vector<T*> out;
        PoolManager* pools = PoolManager::instance();
        if (!pools || !pools->skillObjHolder()) return out;
        for (T* t : pools->skillObjHolder()->GetComponentsInChildren<T>()) out.push_back(t);
        return out;
    }

    // Runs frame by frame for `seconds`, remembering where each live copy of T last was: an
    // explosive's last place is where it went off.
    template <class T>
    std::vector<Vec2> LastPlaces(float seconds) {
        std::map<const T*, Vec2> flying;
        std::vector<Vec2> gone;
        for (long f = 0; f < std::lround(seconds / ScenarioRunner::kFrameTime); ++f) {
            runner_.RunFrames(1);
            std::vector<T*> now = Live<T>();
            for (auto it = flying.begin(); it != flying.end();) {
                if (std::find(now.begin(), now.end(), it->first) == now.end()) {
                    gone.push_back(it->second);
                    it = flying.erase(it);
                } else {
                    ++it;
                }
            }
            for (T* t : now) flying[t] = t->gameObject()->position().xy();
        }
        return gone;
    }

    static int InUse(const ordered_json& dump, const std::string& pool) {
        auto it = dump["pools"].find(pool);
        return it == dump["pools"].end() ? 0 : (*it)["inUse"].get<int>();
    }

    static float CameraX() { return CameraManager::instance()->cameraT()->position().x; }

    std::string Tap(Vec2 at) {
        return "{\"tap\": [" + std::to_string(at.x) + ", " + std::to_string(at.y) + "]}";
    }

    GameSession session_{true};
    ScenarioRunner runner_{session_.engine()};
    Vec2 house_;
    // The foot of that building's left wall.
    Vec2 field_;
};

TEST_F(GroundWeaponsScenarioTest, TanksComeFromTheTapsSideAndShellTheTownOnTheirSchedule) {
    auto dump = Run(runner_, "{\"skill\": \"Tank\"}\n" + Tap(house_) + "\n{\"frames\": 2}");
    std::vector<Tank*> tanks = Live<Tank>();
    ASSERT_EQ(tanks.size(), 1u) << "a tap calls one tank";
    ASSERT_GT(house_.x, CameraX());
    EXPECT_GT(tanks[0]->gameObject()->position().x, house_.x) << "from the right-hand edge";
    EXPECT_FALSE(tanks[0]->facingRight());

    // Driving in at 3 units a second takes a few seconds; then a shot every 2.75 s. The first
    // shells meet the building whole.
    dump = Run(runner_, "{\"wait\": 8}");
    ASSERT_GE(dump["sounds"]["started"]["TankShoot"].get<int>(), 1);
    EXPECT_TRUE(tanks[0]->hit.collider) << "its shell met a block";
    EXPECT_LT(tanks[0]->hit.point.x, tanks[0]->gameObject()->position().x) << "fired leftwards";
    dump = Run(runner_, "{\"wait\": 12}");
    int shots = dump["sounds"]["started"]["TankShoot"].get<int>();
    EXPECT_GE(shots, 5);
    EXPECT_LE(shots, 7);
    EXPECT_GT(dump["blocks"]["cracked"].get<int>() + dump["blocks"]["broken"].get<int>(), 0)
        << "its shells hit the house";
}

TEST_F(GroundWeaponsScenarioTest, TenTanksAChoiceAndTenMoreAfterChoosingAgain) {
    std::string taps;
    for (int i = 0; i < 11; ++i) taps += Tap({CameraX() - 10, -10}) + "\n{\"frames\": 10}\n";
    auto dump = Run(runner_, "{\"skill\": \"Tank\"}\n" + taps);
    EXPECT_EQ(InUse(dump, "Object/Tank"), 10) << "the eleventh tap calls none";
    for (Tank* tank : Live<Tank>()) {
        EXPECT_LT(tank->gameObject()->position().x, CameraX()) << "taps left of the centre";
        EXPECT_TRUE(tank->facingRight());
    }
    dump = Run(runner_, "{\"skill\": \"rpg\"}\n{\"skill\": \"Tank\"}\n" +
                            Tap({CameraX() - 10, -10}) + "\n{\"frames\": 2}");
    EXPECT_EQ(InUse(dump, "Object/Tank"), 11) << "the old ones keep firing";

    dump = Run(runner_, "{\"button\": \"ResetMapButton\"}\n{\"frames\": 3}");
    EXPECT_EQ(InUse(dump, "Object/Tank"), 0) << "a reset takes every tank back";
}

TEST_F(GroundWeaponsScenarioTest, BothHeavyMissilesStrikeTheTappedPoint) {
    ClearTheField();
    Run(runner_, "{\"skill\": \"K300PBastion\"}\n" + Tap(field_));
    std::vector<K300PTruck*> trucks = Live<K300PTruck>();
    ASSERT_EQ(trucks.size(), 1u);
    EXPECT_LT(trucks[0]->gameObject()->position().x, CameraX())
        << "a target right of the centre brings the truck from the left";

    std::vector<Vec2> strikes = LastPlaces<K300PBastionMissile>(30);
    ASSERT_EQ(strikes.size(), 2u) << "two missiles a visit";
    for (Vec2 at : strikes) EXPECT_LT(Vec2::Distance(at, field_), 5) << at.x << ", " << at.y;

    auto dump = Run(runner_, "{\"wait\": 12}");
    EXPECT_EQ(dump["explosionsByKind"]["K300PBastionMissile"], 2);
    EXPECT_GT(dump["blocks"]["broken"].get<int>(), 10);
    EXPECT_EQ(InUse(dump, "Object/K300PBastionTruck"), 0) << "it drove out and went back";
}

TEST_F(GroundWeaponsScenarioTest, AnArtillerySalvoLandsAroundTheTappedPoint) {
    ClearTheField();
    Run(runner_, "{\"skill\": \"rocketArtillery\"}\n" + Tap(field_));
    std::vector<Vec2> hits = LastPlaces<RocketArtilleryMissile>(14);
    ASSERT_EQ(hits.size(), 6u) << "one salvo of six";
    // The spread: a few per cent of the launch velocity, drawn per salvo and per rocket.
    for (Vec2 at : hits) EXPECT_LT(std::abs(at.x - field_.x), 8) << at.x << ", " << at.y;

    auto dump = Run(runner_, "{\"wait\": 12}");
    EXPECT_EQ(dump["explosionsByKind"]["RocketArtilleryMissile"], 6);
    EXPECT_GT(dump["blocks"]["cracked"].get<int>() + dump["blocks"]["broken"].get<int>(), 0);
    EXPECT_EQ(InUse(dump, "Object/ArtilleryTruck"), 0);
    EXPECT_EQ(InUse(dump, "Object/ArtilleryRocket"), 0);
}

}  // namespace
