/*
 * Runs vehicles built from their block templates through physics: standing, driving, breaking,
 * burning, exploding, blinking and leaving a cage. Park sets a vehicle on the ground and returns
 * its VehicleControl, and Part or PartOf then picks a single part out of childsPart() by object
 * name or by component type. The tests damage that part directly and read the outcome from the
 * vehicle, its parts and their rigid bodies. Movement and wheel contacts change only as simulated
 * time passes, so Seconds or engine.Frame has to run before those are checked, while several
 * effects of Damage are read right after the call.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/resources/Instantiate.h"
#include "game/frame/HelperFuction.h"
#include "game/people/CarPart.h"
#include "game/people/GasTank.h"
#include "game/people/PoliceLight.h"
#include "game/people/VehicleCage.h"
#include "game/people/VehicleControl.h"
#include "game/people/Wheel.h"
#include "game/world/NodeID.h"
#include "tests/game/MaterialTestKit.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// Park appends each name to "Blocks/" to get the template path, so an entry has to match a
// template's name exactly.
const char* const kVehicles[] = {"Sedan",          "TurquoiseSedan",    "YellowSedan",
                                 "PoliceCar",      "RedPickupTruck",    "GreenPickupTruck",
                                 "YellowPickupTruck", "TurquoiseTruck", "GreenTruck",
                                 "PurpleTruck"};

// Vehicles from their real templates on the play scene's ground, with its pool and fire
// managers.
class VehicleRulesTest : public material_test::MaterialWorld {
protected:
    // gtest builds the fixture before the test body, so the ground is there before the first
    // vehicle is parked.
    VehicleRulesTest() { Ground(); }

    // Standing on the ground at x, as a map places it: its lowest point on the ground line.
    VehicleControl* Park(const std::string& kind, float x = 0) {
        // The vehicle is created at height 0 first, because its colliders can be measured only
        // once it exists. With the origin at 0, the lowest bound is also the offset from the
        // origin to the vehicle's underside.
        GameObject* g = engine::Instantiate("Blocks/" + kind, Vec3{x, 0, 0}, {});
        if (!g) {
            // ADD_FAILURE is used because the fatal ASSERT macros cannot be used in a function
            // that returns a value. The test goes on after it, with a null vehicle.
            ADD_FAILURE() << "no template for " << kind;
            return nullptr;
        }
        float lowest = 1e9f;
        for (auto* c : g->GetComponentsInChildren<engine::Collider2D>())
            lowest = std::min(lowest, c->bounds().min.y);
        // If the lowest collider point is at -1.2, the origin goes to kGroundY + 1.205. That
        // leaves a gap of 0.005, so the vehicle starts just clear of the ground instead of
        // overlapping it.
        g->SetPosition({x, kGroundY - lowest + 0.005f, 0});
        return g->GetComponent<VehicleControl>();
    }

    // The name compared is that of the part's game object, and the first match wins. A missing
    // name is recorded as a test failure as well as returning null.
    static CarPart* Part(VehicleControl* v, const std::string& name) {
        for (const auto& p : v->childsPart())
            if (p && p->gameObject()->name() == name) return p.get();
        ADD_FAILURE() << "no part " << name;
        return nullptr;
    }

    template <class T>
    static T* PartOf(VehicleControl* v) {
        // The cast picks the first part whose class is T or derives from it, and an empty
        // reference simply casts to null. Unlike Part, a miss records no failure, so callers check
        // the result themselves.
        for (const auto& p : v->childsPart())
            if (auto* t = dynamic_cast<T*>(p.get())) return t;
        return nullptr;
    }

    // Driven distance is read from the object that carries the body's rigid body, since that is
    // what the simulation moves.
    static float BodyX(VehicleControl* v) { return v->bodyRb2()->gameObject()->position().x; }
};

// What a map shows: every kind stands on its wheels and stays whole, its parts within the
// length of its body (the truck's container included) and no part but the wheels on the
// road.
TEST_F(VehicleRulesTest, EveryKindStandsWholeOnItsWheelsWithItsPartsWithinItsLength) {
    float x = 0;
    std::vector<VehicleControl*> parked;
    // x grows before each call, so the vehicles stand at 20, 40 and so on up to 200, well apart
    // from each other.
    for (const char* kind : kVehicles) parked.push_back(Park(kind, x += 20));
    Seconds(3);
    for (VehicleControl* v : parked) {
        SCOPED_TRACE(v->gameObject()->name());
        ASSERT_NE(v->bodyRb2(), nullptr);
        EXPECT_GE(v->childsPart().size(), 6u) << "body, doors, wheels, engine and tank";
        EXPECT_NE(PartOf<GasTank>(v), nullptr);
        // The expected number is counted from the Wheel parts themselves, so the check holds for a
        // kind with any number of wheels.
        EXPECT_EQ(v->wheelActiveCount, int(std::count_if(
                                           v->childsPart().begin(), v->childsPart().end(),
                                           [](const auto& p) {
                                               return dynamic_cast<Wheel*>(p.get()) != nullptr;
                                           })))
            << "every wheel on the road, and nothing else touching";
        EXPECT_LT(v->bodyRb2()->velocity().Length(), 0.05f);
        // The yellow sedan's body comes in two halves.
        engine::Bounds2D body = v->bodyRb2()->gameObject()->GetComponent<engine::Collider2D>()
                                    ->bounds();
        for (const auto& p : v->childsPart())
            if (p->gameObject()->name() == "Back") {
                engine::Bounds2D back = p->gameObject()->GetComponent<engine::Collider2D>()->bounds();
                // Widens the measured length to cover both halves: a front from -2 to 0 and a back
                // from 0 to 2 give -2 to 2. Without this, parts on the back half would fail the
                // length check below.
                body.min.x = std::min(body.min.x, back.min.x);
                body.max.x = std::max(body.max.x, back.max.x);
            }
        for (const auto& ref : v->childsPart()) {
            CarPart* part = ref.get();
            SCOPED_TRACE(part->gameObject()->name());
            EXPECT_FALSE(part->isJointBreak);
            EXPECT_GT(part->health(), part->maxHealth - 1) << "nothing rubs inside the vehicle";
            for (auto* c : part->gameObject()->GetComponents<engine::Collider2D>()) {
                // Parts may stick out by up to 0.35 at either end, so a body from -2 to 2 allows
                // colliders between -2.35 and 2.35.
                EXPECT_GE(c->bounds().min.x, body.min.x - 0.35f);
                EXPECT_LE(c->bounds().max.x, body.max.x + 0.35f);
                if (!dynamic_cast<Wheel*>(part)) {
                    EXPECT_GT(c->bounds().min.y, kGroundY + 0.1f) << "off the road";
                }
            }
        }
    }
}

TEST_F(VehicleRulesTest, AMovingVehicleDrivesRightOnlyWithTwoWheelsDownAndAfterItLands) {
    VehicleControl* car = Park("PoliceCar");
    car->isMove = true;
    // The wheels come down on the first step; the engine pulls on that frame, then waits.
    int drivingFrames = 0;
    // Time::time is compared with the delay itself, so the loop counts on the clock standing near
    // zero when the test starts. It stops 0.05 s early to stay clear of the moment when driving
    // begins.
    while (engine::Time::time < VehicleControl::kStartUpDelay - 0.05f) {
        engine.Frame(engine::Time::fixedDeltaTime);
        drivingFrames += car->isDriving();
    }
    EXPECT_LE(drivingFrames, 1);
    Seconds(2);
    EXPECT_NEAR(car->bodyRb2()->velocity().x, VehicleControl::limitMoveSpeed, 0.2f);
    // The car was parked at x = 0, so its position is also the distance driven, and a positive
    // value means to the right.
    EXPECT_GT(BodyX(car), 10);

    // Up in the air no wheel touches, and the engine pushes no more.
    car->gameObject()->SetPosition(car->gameObject()->position() + Vec3{0, 1.5f, 0});
    // Clearing every part's speed makes the car drop from rest. A fall of 1.5 units then takes
    // about sqrt(3 / 9.81) = 0.55 s, and the eleven frames that follow have to fit inside it.
    for (const auto& p : car->childsPart()) p->rb2()->SetVelocity({0, 0});
    // This frame goes unchecked because the contacts lost by the jump are noticed only once
    // physics has stepped.
    engine.Frame(engine::Time::fixedDeltaTime);
    for (int frame = 0; frame < 10; ++frame) {
        engine.Frame(engine::Time::fixedDeltaTime);
        ASSERT_LE(car->wheelActiveCount, 1);
        EXPECT_FALSE(car->isDriving());
    }
    // Down again, bouncing: driving resumes half a second after the last landing.
    float landed = -1, resumed = -1;
    // A landing is a rise from at most one touching wheel to more than one. Each bounce overwrites
    // the landing time, so with counts 0, 2, 1, 2 the second rise is the one measured from.
    int before = car->wheelActiveCount;
    for (int frame = 0; frame < 300 && resumed < 0; ++frame) {
        engine.Frame(engine::Time::fixedDeltaTime);
        if (before <= 1 && car->wheelActiveCount > 1) landed = engine::Time::time;
        before = car->wheelActiveCount;
        // The landing frame itself still pulls: the engine looks before it counts the landing.
        if (landed >= 0 && engine::Time::time > landed && car->isDriving())
            resumed = engine::Time::time;
    }
    // Both times start at -1, which means the event was not seen, so they are checked before being
    // subtracted.
    ASSERT_GE(landed, 0);
    ASSERT_GE(resumed, 0);
    EXPECT_NEAR(resumed - landed, VehicleControl::kStartUpDelay, 0.05f);
}

TEST_F(VehicleRulesTest, ThePartsOfAParkedVehicleStayUntilOneBreaksThenAllBurnAndItIsFree) {
    VehicleControl* car = Park("TurquoiseSedan");
    int opened = 0;
    // The action is expected to fire although this car stands in no cage. Counting the calls shows
    // that a later break does not fire it again.
    car->outCageAction.Add([&] { ++opened; });
    Seconds(1);
    CarPart* door = Part(car, "FrontDoor");
    door->Damage(door->maxHealth);
    EXPECT_TRUE(car->getDamageFirstTime);
    EXPECT_EQ(opened, 1);
    for (const auto& p : car->childsPart()) {
        SCOPED_TRACE(p->gameObject()->name());
        EXPECT_TRUE(p->isBurning);
        EXPECT_TRUE(p->gameObject()->activeInHierarchy()) << "a broken part stays in the wreck";
        EXPECT_EQ(p->rb2()->bodyType(), engine::BodyType::Dynamic);
    }
    EXPECT_EQ(pools->breakPartHolder()->childCount(), 0u) << "no debris";

    Part(car, "BackDoor")->Damage(1000);
    EXPECT_EQ(opened, 1) << "the second break does nothing more";
}

// Blasts throw vehicle parts more gently than loose blocks, and always lift them.
TEST_F(VehicleRulesTest, AThrownPartIsCappedAndLifted) {
    // All four cases fit x limited to 18 either way, and y raised by 10 and then limited to
    // between -20 and 15. So 30 becomes 40 and is cut to 15, while -60 becomes -50 and is cut to
    // -20.
    struct Case {
        Vec2 force, velocity;
    } cases[] = {
        {{60, 0}, {18, 10}}, {{-60, 30}, {-18, 15}}, {{5, -60}, {5, -20}}, {{0, 0}, {0, 10}}};
    VehicleControl* car = Park("Sedan");
    CarPart* door = Part(car, "BackDoor");
    for (const Case& c : cases) {
        // The same door is thrown each time with no time passing between, so the new velocity has
        // to replace the old one: x must be 5 right after it was -18.
        door->ISetVelocity(c.force);
        EXPECT_NEAR(door->rb2()->velocity().x, c.velocity.x, 1e-3f);
        EXPECT_NEAR(door->rb2()->velocity().y, c.velocity.y, 1e-3f);
        EXPECT_LE(std::fabs(door->rb2()->angularVelocity()), CarPart::kMaxSpin + 1e-3f);
    }
}

// The tank's blast reaches at most seven other objects; it flies off away from the middle of
// its vehicle.
TEST_F(VehicleRulesTest, TheGasTankBlowsUpWhenItBreaksAndHitsAtMostSevenOthers) {
    VehicleControl* car = Park("Sedan");
    std::vector<BlockBase*> around;
    // The ten boxes run from x = -3.2 to -0.05, which already gives the blast more targets than it
    // may hit.
    for (int i = 0; i < 10; ++i) around.push_back(Place("WoodenBox", {-3.2f + 0.35f * i, -24}));
    Seconds(0.2f);
    GasTank* tank = PartOf<GasTank>(car);
    ASSERT_NE(tank, nullptr);
    // The tank has to sit left of the car's middle for the negative x velocity below to mean that
    // it was thrown outwards.
    ASSERT_LT(tank->gameObject()->position().x, car->gameObject()->position().x);
    tank->Damage(tank->maxHealth);
    EXPECT_TRUE(car->getDamageFirstTime);
    int hit = 0;
    // A block counts as hit once it has lost any health. The tank is left out of the count below
    // because it was damaged directly.
    for (BlockBase* b : around) hit += b->health() < b->maxHealth;
    for (const auto& p : car->childsPart())
        if (p.get() != tank) hit += p->health() < p->maxHealth;
    EXPECT_EQ(hit, GasTank::blocksAffectedCount);
    EXPECT_LT(tank->rb2()->velocity().x, 0) << "thrown back, away from the car's middle";
    EXPECT_GT(tank->rb2()->velocity().y, 0) << "and lifted";
}

TEST_F(VehicleRulesTest, FireHurtsTheTankTenTimesAsMuch) {
    GasTank* tank = PartOf<GasTank>(Park("Sedan"));
    ASSERT_NE(tank, nullptr);
    // Fire is applied with no simulated time before it, so settling cannot disturb the exact
    // result: 2 points of fire take 20 health.
    tank->IDamageByFire(2);
    EXPECT_FLOAT_EQ(tank->health(), tank->maxHealth - 20);
}

TEST_F(VehicleRulesTest, PoliceLampsLightInTurnUntilTheirPartDies) {
    VehicleControl* car = Park("PoliceCar");
    auto lights = car->gameObject()->GetComponentsInChildren<PoliceLight>();
    ASSERT_EQ(lights.size(), 1u);
    PoliceLight* bar = lights[0];
    ASSERT_EQ(bar->lightList().size(), 2u);
    std::vector<std::string> lit;
    for (int i = 0; i < 4; ++i) {
        Seconds(PoliceLight::kBlinkSeconds);
        // Exactly one lit lamp per sample gives the list four names, which the indexed checks
        // after the loop depend on. Sampling once per blink should give one lamp, the other, then
        // the same two again.
        ASSERT_EQ(bar->LampsOn(), 1);
        for (const auto& lamp : bar->lightList())
            if (lamp->activeSelf()) lit.push_back(lamp->name());
    }
    EXPECT_NE(lit[0], lit[1]);
    EXPECT_EQ(lit[0], lit[2]);
    EXPECT_EQ(lit[1], lit[3]);

    CarPart* holder = bar->carPartHoldLight();
    ASSERT_NE(holder, nullptr);
    holder->Damage(holder->maxHealth);
    EXPECT_EQ(bar->LampsOn(), 0);
    Seconds(2);
    EXPECT_EQ(bar->LampsOn(), 0) << "dark for good";
}

// A car parked in its cage on a slab of building is held still; breaking it lets it out and
// takes the wall away.
TEST_F(VehicleRulesTest, ACagedCarIsHeldUntilItBreaksThenItsCageOpens) {
    GameObject* slab = GameObject::Create("slab");
    slab->SetLayer(engine::Layers::NameToLayer("building1"));
    // The slab is 0.5 thick and centred 0.25 above the ground, so its top is at kGroundY + 0.5,
    // where the cage is placed.
    slab->SetPosition({0, kGroundY + 0.25f, 0});
    auto* rest = slab->AddComponent<engine::Rigidbody2D>();
    rest->SetMass(20);
    slab->AddComponent<engine::BoxCollider2D>()->SetSize({12, 0.5f});
    rest->Sleep();
    GameObject* cage = engine::Instantiate("Human/VehicleCage", Vec3{0, kGroundY + 0.5f, 0}, {});
    ASSERT_NE(cage, nullptr);
    // The car is created as a child of the cage's VehicleHolder object, which ties it to this
    // cage.
    GameObject* g = engine::Instantiate("Blocks/Sedan", Vec3{0, kGroundY + 1.61f, 0}, {},
                                        HelperFuction::FindFirstChildWithName(cage, "VehicleHolder"));
    auto* car = g->GetComponent<VehicleControl>();
    Seconds(1.5f);
    ASSERT_TRUE(car->IsInCage());
    ASSERT_TRUE(cage->GetComponent<VehicleCage>()->holds());
    // Kinematic bodies ignore gravity and contact forces, which is what holds the car still. The
    // break has to turn them all back to Dynamic.
    for (const auto& rb : car->childsRb2()) EXPECT_EQ(rb->bodyType(), engine::BodyType::Kinematic);

    Part(car, "Engine")->Damage(1000);
    Seconds(0.2f);
    EXPECT_FALSE(car->IsInCage());
    EXPECT_FALSE(cage->GetComponent<VehicleCage>()->holds());
    for (const auto& rb : car->childsRb2()) EXPECT_EQ(rb->bodyType(), engine::BodyType::Dynamic);
}

}  // namespace
