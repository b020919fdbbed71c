/*
 * Flies rockets from the skill pool through real engine frames and checks their whole cycle:
 * launch, coasting, thrust, contact or timeout, fading smoke, return to the pool and reuse. Launch
 * prepares a pooled rocket and fires it, Seconds steps the scene, and the tests then read the
 * rocket's body, sprite, trail and flags. BombBase::explosionCount is a static count, so tests
 * note its value first and check the difference. Two tests differ: one inspects the templates
 * without flying them, and one calls the collision handler directly.
 */
#include <gtest/gtest.h>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Instantiate.h"
#include "game/frame/HelperFuction.h"
#include "game/frame/TagAndLayerHolder.h"
#include "game/skills/military/RpgBullet.h"
#include "game/world/BlockBase.h"
#include "tests/game/RPGTestRig.h"

namespace skill_test {
namespace {

using engine::Vec2;

// With RPGRig as a base, the play scene is loaded and running before a test body starts, and each
// test has its own engine.
class RpgBulletTest : public ::testing::Test, protected RPGRig {
protected:
    // A rocket from its pool at `at`, pointing `angle` degrees, launched as the launcher does.
    RpgBullet* Launch(Vec2 at, float angle) {
        PoolManager* pools = PoolManager::instance();
        // The pool may hand back a parked rocket, so place, heading and active state are all set
        // anew. They come before SpawnBullet because the launch follows the heading: at angle 0
        // the speed lies on x.
        engine::GameObject* g =
            PoolManager::SpawnPool(pools->GetSkillPrefabs(PrefabsSkillName::RpgBullet));
        g->SetPositionAndRotation({at.x, at.y, 0}, engine::Quat::Euler({0, 0, angle}));
        g->SetActive(true);
        g->SetParent(pools->skillObjHolder());
        auto* rocket = g->GetComponent<RpgBullet>();
        rocket->SpawnBullet();
        return rocket;
    }
};

// Looks at the templates directly, without the pool, so a renamed child or a lost component fails
// here by itself and not as an odd flight.
TEST_F(RpgBulletTest, LauncherAndRocketTemplatesHoldTheirNamedParts) {
    engine::GameObject* gun = engine::Instantiate("Object/RpgGun");
    ASSERT_NE(gun, nullptr);
    engine::GameObject* muzzle = HelperFuction::FindFirstChildWithName(gun, "spawnBullet");
    ASSERT_NE(muzzle, nullptr);
    EXPECT_GT(muzzle->localPosition().x, 0) << "on the aim axis, ahead of the tube";
    EXPECT_EQ(muzzle->localPosition().y, 0);
    EXPECT_NE(
        HelperFuction::FindFirstChildWithName(gun, "Smoke")->GetComponent<engine::ParticleSystem>(),
        nullptr);

    engine::GameObject* rocket = engine::Instantiate("Object/RpgBullet");
    ASSERT_NE(rocket, nullptr);
    EXPECT_TRUE(rocket->CompareTag(TagAndLayerHolder::bombTag));
    EXPECT_EQ(rocket->layer(), engine::Layers::NameToLayer(TagAndLayerHolder::bombLayerMask));
    auto* body = rocket->GetComponent<engine::Rigidbody2D>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->bodyType(), engine::BodyType::Dynamic);
    EXPECT_GT(body->gravityScale(), 0);
    EXPECT_TRUE(body->continuous()) << "fast enough to pass through a wall in a step";
    EXPECT_NE(rocket->GetComponent<engine::Collider2D>(), nullptr);
    EXPECT_NE(HelperFuction::FindFirstChildWithName(rocket, "mainSprite"), nullptr);
    auto* trail = HelperFuction::FindFirstChildWithName(rocket, "smokeTrail")
                      ->GetComponent<engine::ParticleSystem>();
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(trail->main().simulationSpace, engine::SimulationSpace::World)
        << "the smoke stays where the rocket passed";
}

TEST_F(RpgBulletTest, CoastsAtItsLaunchSpeedThenSpeedsUpAndVanishesUnexplodedAfterItsFlight) {
    int explosions = BombBase::explosionCount;
    RpgBullet* rocket = Launch({0, 200}, 0);  // high over everything
    // 0.3 s is 18 frames, still within the half second of coasting, so x keeps the launch speed
    // and only y has changed.
    Seconds(0.3f);
    Vec2 v = rocket->rb2()->velocity();
    EXPECT_NEAR(v.x, RpgBullet::initialForce, 0.01) << "mass 1: the impulse is the speed";
    EXPECT_LT(v.y, 0) << "the body's own gravity";

    Seconds(0.7f);  // one second after launch: half a second of thrust
    // 10 is the launch speed and the second term the thrust between 0.5 s and 1 s. The tolerance
    // of 3 leaves room for the pull of gravity.
    EXPECT_NEAR(rocket->rb2()->velocity().Length(), 10 + 0.5f * RpgBullet::acceleration, 3);
    EXPECT_FALSE(rocket->wailForSmokeClears);

    // Brings the flight to 0.3 + 0.7 + 2.6 = 3.6 s, just past its end. The sprite is hidden at
    // once, but the object stays active until its smoke is gone.
    Seconds(2.6f);
    EXPECT_TRUE(rocket->wailForSmokeClears) << "gone after 3.5 s";
    EXPECT_FALSE(rocket->mainSprite()->activeSelf());
    EXPECT_EQ(BombBase::explosionCount, explosions) << "without exploding";
    Seconds(3);
    EXPECT_FALSE(rocket->gameObject()->activeSelf()) << "back in its pool once its smoke faded";
}

TEST_F(RpgBulletTest, ExplodesOnceOnItsFirstContactAndWaitsForItsSmokeBeforeGoingBack) {
    BlockBase* wall =
        engine::Instantiate("Blocks/BrickWall", {6, 0, 0}, {})->GetComponent<BlockBase>();
    // A static body is moved by neither gravity nor impulses, so the wall stays in the rocket's
    // path. At about 10 units a second the six units take some 0.6 s, within the one second
    // stepped below.
    wall->gameObject()->GetComponent<engine::Rigidbody2D>()->SetBodyType(engine::BodyType::Static);
    int explosions = BombBase::explosionCount;
    RpgBullet* rocket = Launch({0, 0}, 0);
    Seconds(1);
    EXPECT_EQ(BombBase::explosionCount, explosions + 1);
    EXPECT_LE(wall->health(), wall->maxHealth - 48);
    EXPECT_TRUE(rocket->gameObject()->activeSelf()) << "its smoke still drifts";
    EXPECT_TRUE(rocket->smokeTrail()->IsAlive());
    EXPECT_FALSE(rocket->mainSprite()->activeSelf());
    // With its collider off, the waiting rocket can touch nothing more.
    EXPECT_FALSE(rocket->gameObject()->GetComponent<engine::Collider2D>()->enabled());
    Seconds(3);
    EXPECT_FALSE(rocket->gameObject()->activeSelf());
}

TEST_F(RpgBulletTest, TwoContactsInOneStepMakeOneExplosionAndAGateMakesNone) {
    RpgBullet* rocket = Launch({0, 200}, 0);
    engine::GameObject* gate = engine::GameObject::Create("gate");
    gate->SetTag(TagAndLayerHolder::teleportGate);
    engine::GameObject* wall = engine::GameObject::Create("wall");
    engine::Collision2D withGate, withWall;
    // Hand-made contacts that fill in only the other object; the handler is called without a
    // physics step.
    withGate.gameObject = gate;
    withWall.gameObject = wall;
    int explosions = BombBase::explosionCount;

    rocket->OnCollisionEnter2D(withGate);
    EXPECT_EQ(BombBase::explosionCount, explosions);
    EXPECT_FALSE(rocket->isExplode);

    // No frame runs between the two calls, so the rocket itself has to remember that it has
    // exploded.
    rocket->OnCollisionEnter2D(withWall);
    rocket->OnCollisionEnter2D(withWall);
    EXPECT_EQ(BombBase::explosionCount, explosions + 1);
}

TEST_F(RpgBulletTest, AGateSendsItOnThreeUnitsPastTheExitWithItsSpeedAndHeading) {
    RpgBullet* rocket = Launch({0, 200}, 90);
    Seconds(0.2f);
    // Read just before the jump, with no frame after it, so neither gravity nor thrust can blur
    // the comparison. The heading of 90 degrees points up, which turns the exit at height 100 into
    // 103.
    Vec2 v = rocket->rb2()->velocity();
    rocket->ITeleport({50, 100});
    EXPECT_NEAR(rocket->gameObject()->position().x, 50, 1e-3);
    EXPECT_NEAR(rocket->gameObject()->position().y, 103, 1e-3);
    EXPECT_NEAR(rocket->gameObject()->eulerAngles().z, 90, 1e-3);
    EXPECT_NEAR(Vec2::Distance(rocket->rb2()->velocity(), v), 0, 1e-3);
}

TEST_F(RpgBulletTest, AReusedRocketSmokesAgain) {
    RpgBullet* first = Launch({0, 200}, 0);
    // Six seconds cover the 3.5 s flight and the fading smoke, so the rocket is parked before the
    // next launch.
    Seconds(6);
    ASSERT_FALSE(first->gameObject()->activeSelf());
    RpgBullet* again = Launch({0, 200}, 0);
    ASSERT_EQ(again, first) << "the pool hands the same rocket out";
    Seconds(0.2f);
    EXPECT_TRUE(again->smokeTrail()->isEmitting());
    EXPECT_TRUE(again->mainSprite()->activeSelf());
}

// A parked rocket still has the speed it was parked with; a reused one must not add its
// launch to it.
TEST_F(RpgBulletTest, ReusedRocketsFlyTheFirstOnesPath) {
    const Vec2 start{0, 200};
    RpgBullet* first = nullptr;
    std::vector<Vec2> flown;
    for (int shot = 0; shot < 3; ++shot) {
        RpgBullet* rocket = Launch(start, 30);
        if (!first) first = rocket;
        EXPECT_EQ(rocket, first) << "shot " << shot << " reuses the parked rocket";
        Seconds(0.5f);
        // Each shot is sampled after the same 30 frames, which makes the positions comparable; the
        // longer wait below then parks the rocket for the next shot.
        flown.push_back(rocket->gameObject()->position().xy());
        Seconds(6);
        ASSERT_FALSE(rocket->gameObject()->activeSelf()) << "back in its pool";
    }
    // Without this check, rockets that never left the start would pass the comparison below.
    EXPECT_GT(Vec2::Distance(flown[0], start), 3) << "it flew";
    for (int shot = 1; shot < 3; ++shot)
        EXPECT_LT(Vec2::Distance(flown[shot], flown[0]), 0.01f) << "shot " << shot;
}

}  // namespace
}  // namespace skill_test
