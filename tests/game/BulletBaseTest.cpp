/*
 * Launches pooled bullets and checks their direction, their lifetime and that each launch counts a
 * single hit. Launch takes an object from the pool, activates it and then calls SetStart, which
 * gives it its position and velocity. The hit counter lives in the bullet and is not reset by a
 * new launch, so it adds up when the same object is used again.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/resources/ObjectTemplate.h"
#include "game/frame/PoolManager.h"
#include "game/skills/BulletBase.h"
#include "tests/game/ExplosionTestKit.h"

namespace explosion_test {
namespace {

// A cannon round as a subclass sets it up, counting the hits it accepts.
class CountingBullet : public BulletBase {
public:
    const char* TypeName() const override { return "CountingBullet"; }
    void InitData() override {
        dame = 12;
        speed = 50;
    }
    void OnHit(engine::Collider2D& collider) override {
        ++hits;
        BulletBase::OnHit(collider);
    }
    int hits = 0;
};

ENGINE_REGISTER_COMPONENT(CountingBullet, "CountingBullet")

class BulletBaseTest : public ExplosionWorld {
protected:
    // Zero gravity keeps the launch velocity unchanged in flight, and the trigger collider makes
    // hits arrive through OnTriggerEnter2D.
    BulletBaseTest()
        : pattern(engine::ObjectTemplate::FromJson(
              {{"layer", "bullet"},
               {"components",
                {{{"type", "CountingBullet"}},
                 {{"type", "Rigidbody2D"}, {"gravityScale", 0}},
                 {{"type", "BoxCollider2D"}, {"size", {0.1, 0.4}}, {"isTrigger", true}}}}},
              "test/Bullet")) {}

    CountingBullet* Launch(Vec2 from, Vec2 direction) {
        GameObject* g = PoolManager::SpawnPool(pattern);
        g->SetActive(true);
        auto* bullet = g->GetComponent<CountingBullet>();
        bullet->SetStart(from, direction);
        return bullet;
    }

    engine::ObjectTemplate pattern;
};

TEST_F(BulletBaseTest, FliesAlongItsUpAxisWithinTheSpread) {
    float lowest = 180, highest = -180;
    for (int i = 0; i < 200; ++i) {
        CountingBullet* b = Launch({1, 2}, {0, 1});
        EXPECT_EQ(b->gameObject()->position(), Vec3(1, 2, 0));
        Vec2 v = b->rb2()->velocity();
        EXPECT_NEAR(v.Length(), 50, 1e-3f);
        // Angle from straight up in degrees, positive to the left: (0, 50) gives 0, and a velocity
        // leaning towards negative x gives more than 0.
        float off = std::atan2(-v.x, v.y) * engine::kRad2Deg;
        lowest = std::min(lowest, off);
        highest = std::max(highest, off);
        Vec3 up = b->gameObject()->up();
        EXPECT_NEAR(up.x, v.x / 50, 1e-4f);
        EXPECT_NEAR(up.y, v.y / 50, 1e-4f);
        PoolManager::Despawn(b->gameObject());
    }
    EXPECT_GE(lowest, -BulletBase::kSpreadDegrees - 1e-3f);
    EXPECT_LE(highest, BulletBase::kSpreadDegrees + 1e-3f);
    EXPECT_LT(lowest, -1.2f) << "the spread is used to both sides";
    EXPECT_GT(highest, 1.2f);
}

TEST_F(BulletBaseTest, ABulletThatHitsNothingGoesBackAfterTwoSeconds) {
    CountingBullet* b = Launch({0, 0}, {1, 0});
    // The two waits bracket the limit: still flying at about 1.95 s, gone by about 2.05 s. The
    // extra frame in the second wait makes up for the casts, which round down.
    Frames(static_cast<int>(1.95f / kFrame));
    EXPECT_TRUE(b->gameObject()->activeSelf());
    Frames(static_cast<int>(0.1f / kFrame) + 1);
    EXPECT_FALSE(b->gameObject()->activeSelf());
    EXPECT_EQ(b->hits, 0);
    EXPECT_EQ(PoolManager::SpawnPool(pattern), b->gameObject()) << "parked in its pool";
}

TEST_F(BulletBaseTest, HitsOnceUntilLaunchedAgain) {
    GameObject* wall = Box({3, 0});
    wall->GetComponent<engine::Rigidbody2D>()->SetBodyType(engine::BodyType::Static);
    CountingBullet* b = Launch({0, 0}, {1, 0});
    Frames(10);
    EXPECT_EQ(b->hits, 1);
    EXPECT_TRUE(b->isHit);
    EXPECT_FALSE(b->gameObject()->activeSelf()) << "back in its pool at its first hit";

    auto* other = wall->GetComponent<engine::BoxCollider2D>();
    // The parked bullet gets no more contacts from physics, so the handler is called directly. No
    // frame runs after the second launch either, which leaves the later direct call as the sole
    // source of hit number two.
    b->OnTriggerEnter2D(*other);
    EXPECT_EQ(b->hits, 1) << "a bullet that has hit ignores further contacts";
    b = Launch({0, 0}, {1, 0});
    EXPECT_FALSE(b->isHit);
    b->OnTriggerEnter2D(*other);
    EXPECT_EQ(b->hits, 2);
}

}  // namespace
}  // namespace explosion_test
