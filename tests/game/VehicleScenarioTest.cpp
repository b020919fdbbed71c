#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "app/ExplodeCommand.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/resources/Instantiate.h"
#include "game/maps/MapManager.h"
#include "game/people/CarPart.h"
#include "game/people/GasTank.h"
#include "game/people/VehicleControl.h"
#include "game/world/GroundLayer.h"
#include "tests/game/SkillScenarioKit.h"

namespace {

using engine::Vec2;
using nlohmann::ordered_json;

// The cars of a built-in map in the real game, headless: an RPG on a parked car, and a police
// car that drives off along open ground and stops once broken. The dump's "vehicles" list
// follows each vehicle in scene order.
class VehicleScenarioTest : public SkillScenarioTest {
protected:
    void SetUp() override {
        SkillScenarioTest::SetUp();
        RegisterExplodeCommand();
    }

    static std::vector<VehicleControl*> Vehicles() {
        // Those driven off the map too, as the dump lists them.
        return MapManager::instance()->LoadFromFile->GetComponentsInChildren<VehicleControl>(true);
    }
    // The dump's entry for the vehicle at `index` of Vehicles().
    static const ordered_json& Entry(const ordered_json& dump, size_t index) {
        return dump["vehicles"]["list"][index];
    }
    static Vec2 BodyAt(VehicleControl* v) { return v->bodyRb2()->gameObject()->position().xy(); }
};

TEST_F(VehicleScenarioTest, AnRpgOnAParkedCarBreaksItIntoBurningPartsAndItsTankExplodes) {
    // The first map, suburbs first, with a sedan parked in the open: nothing above its roof
    // to take the rockets.
    auto parkedInTheOpen = [](VehicleControl* v) {
        if (v->isMove || EnumName(v->ID).find("Sedan") == std::string_view::npos) return false;
        return !LookDown(BodyAt(v).x, BuildingMask()).collider;
    };
    ordered_json loaded;
    std::vector<VehicleControl*> vehicles;
    auto sedan = vehicles.end();
    for (int map : {5, 4, 6, 0, 1, 2, 3, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}) {
        loaded = OpenMap(map);
        vehicles = Vehicles();
        sedan = std::find_if(vehicles.begin(), vehicles.end(), parkedInTheOpen);
        if (sedan != vehicles.end()) break;
    }
    ASSERT_NE(sedan, vehicles.end()) << "no map has a sedan parked in the open";
    const size_t index = sedan - vehicles.begin();
    const ordered_json& parked = Entry(loaded, index);
    EXPECT_FALSE(parked["broken"]);
    EXPECT_FALSE(parked["moving"]);
    EXPECT_EQ(parked["partsBurning"], 0);
    EXPECT_TRUE(parked["loose"].empty());

    // A launcher above the car, aimed straight down at its roof.
    Vec2 car = BodyAt(*sedan);
    ordered_json hit = Run("{\"skill\": \"rpg\"}\n{\"drag\": [" + Point(car.x, car.y + 9) + ", " +
                           Point(car.x, car.y + 2) + "], \"seconds\": 0.3}\n{\"wait\": 8}");
    const ordered_json& wreck = Entry(hit, index);
    EXPECT_TRUE(wreck["broken"]);
    EXPECT_EQ(wreck["partsBurning"], wreck["parts"]) << "the whole car burns";
    EXPECT_GE(wreck["loose"].size(), 2u) << "parts come off";
    // The tank goes when the fire or a later rocket finishes it, as the wreck falls.
    GasTank* tank = (*sedan)->gameObject()->GetComponentInChildren<GasTank>(true);
    ASSERT_NE(tank, nullptr);
    EXPECT_TRUE(RunUntil([tank] { return tank->isBroken; }, 8)) << "the tank never exploded";
    ordered_json after = Run("");
    EXPECT_TRUE(Entry(after, index)["tankExploded"]);
    EXPECT_GE(after["sounds"]["started"].value("OilExplode", 0), 1);
    EXPECT_EQ(after["vehicles"]["broken"], 1) << "only the car under the rockets";
}

TEST_F(VehicleScenarioTest, APoliceCarDrivesRightAlongOpenGroundAndStopsOnceBroken) {
    ordered_json loaded = OpenMap(0);
    // Once the map's own moving vehicle has driven off out of town.
    Run("{\"wait\": 4}");
    const float left = loaded["map"]["borders"]["left"][0];
    const float right = loaded["map"]["borders"]["right"][0];
    // At the start of the widest stretch of bare street (no building, prop or passer-by whose
    // touch the wheels would count), marked as moving.
    town_probe::Span open = town_probe::WidestOpenGround(left, right, ~town_probe::GroundMask());
    ASSERT_GE(open.Width(), 12) << "room to drive";
    engine::GameObject* police = engine::Instantiate(
        "Blocks/PoliceCar", {open.x0 + 3, GroundLayer::GetGroundYPos() + 1.21f, 0}, {},
        MapManager::instance()->LoadFromFile.get());
    ASSERT_NE(police, nullptr);
    VehicleControl* car = police->GetComponent<VehicleControl>();
    car->isMove = true;
    const size_t index = Vehicles().size() - 1;
    ASSERT_EQ(Vehicles()[index], car);
    const float start = BodyAt(car).x;

    ordered_json driving = Run("{\"wait\": 1.2}");
    EXPECT_TRUE(Entry(driving, index)["driving"]);
    EXPECT_EQ(Entry(driving, index)["wheelContacts"], 2);
    EXPECT_GT(Entry(driving, index)["vx"].get<float>(), 8);
    EXPECT_GT(Entry(driving, index)["at"][0].get<float>(), start + 5);
    EXPECT_GE(Entry(driving, index)["lampsOn"], 1) << "its lights blink";

    Vec2 at = BodyAt(car);
    ordered_json stopped = Run("{\"explode\": {\"at\": " + Point(at.x, at.y) +
                               ", \"damage\": [150, 160], \"count\": 8}}\n{\"wait\": 3}");
    EXPECT_TRUE(Entry(stopped, index)["broken"]);
    EXPECT_FALSE(Entry(stopped, index)["driving"]);
    // It rolls on from its top speed for as long as the street lets it, but no engine pulls.
    engine::Rigidbody2D* body = car->bodyRb2();
    EXPECT_TRUE(RunUntil([body] { return std::abs(body->velocity().x) < 0.5f; }, 10))
        << "still rolling at " << body->velocity().x;
    EXPECT_FALSE(Entry(Run(""), index)["driving"]);
}

}  // namespace
