#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/skills/military/RocketArtilleryTruck.h"
#include "tests/game/WorldTestKit.h"

namespace world_test {
namespace {

// The truck's launch velocity: the flight time grows with the distance, and a body thrown
// with it under full gravity comes down on the target.
class RocketArtilleryAimTest : public WorldTest {
protected:
    RocketArtilleryTruck* MakeTruck(engine::Vec2 muzzle) {
        GameObject* g = GameObject::Create("truck");
        g->SetActive(false);
        GameObject::Create("rocketSpawn", g)->SetPosition({muzzle.x, muzzle.y, 0});
        auto* truck = g->AddComponent<RocketArtilleryTruck>();
        g->SetActive(true);
        return truck;
    }
};

TEST_F(RocketArtilleryAimTest, ATargetFortyUnitsAwayTakesTwoSecondsAndAnUpwardSpeedOfG) {
    RocketArtilleryTruck* truck = MakeTruck({0, -20});
    engine::Vec2 v = truck->ThrowProjectile({40, -20});
    float g = std::abs(engine::Physics2D::gravity().y);
    EXPECT_NEAR(v.x, 20, 1e-4);
    EXPECT_NEAR(v.y, g, 1e-4);

    engine::Vec2 farther = truck->ThrowProjectile({80, -20});
    EXPECT_GT(farther.y, v.y) << "a longer flight, a higher arc";
}

TEST_F(RocketArtilleryAimTest, ARocketWithoutSpreadComesDownOnTheTarget) {
    struct Case {
        engine::Vec2 target;
    };
    for (Case c : {Case{{40, -20}}, Case{{-55, -26}}, Case{{25, 5}}}) {
        RocketArtilleryTruck* truck = MakeTruck({0, -20});
        engine::Vec2 v = truck->ThrowProjectile(c.target);
        float seconds = engine::Vec2::Distance(c.target, {0, -20}) / RocketArtilleryTruck::throwSpeed;

        GameObject* rocket = GameObject::Create("rocket");
        rocket->SetPosition({0, -20, 0});
        auto* body = rocket->AddComponent<engine::Rigidbody2D>();
        rocket->AddComponent<engine::CircleCollider2D>()->SetRadius(0.05f);
        body->SetVelocity(v);
        Seconds(seconds);
        // Stepping in 0.02 s steps lands it within a few tenths of a unit.
        EXPECT_LT(engine::Vec2::Distance(rocket->position().xy(), c.target), 0.5f)
            << c.target.x << ", " << c.target.y;
    }
}

}  // namespace
}  // namespace world_test
