/*
 * Spawns bombs from the skill pool and checks what they do to the ground, to blocks and to the
 * pool. A bomb goes off either through a contact that TouchGround hands straight to it or through
 * simulated time run with Seconds and Frames. Explosions are read from the static counters of
 * BombBase, which the tests expect to start at zero, and bomblets are counted under the pool's
 * holder. What a test leaves in use would be counted later, so loops that spawn repeatedly put
 * their objects away before the next round.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Collision2D.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/resources/Instantiate.h"
#include "game/skills/SkillObjects.h"
#include "game/skills/military/AtomBomb.h"
#include "game/skills/military/ClusterBomb.h"
#include "game/skills/military/GBU_57Bomb.h"
#include "game/skills/military/MiniClusterBombs.h"
#include "game/world/BlockBase.h"
#include "game/world/DigInGround.h"
#include "game/world/GroundLayer.h"
#include "tests/game/RPGTestRig.h"

namespace skill_test {
namespace {

using engine::GameObject;
using engine::Vec2;

class DroppedBombTest : public ::testing::Test, protected RPGRig {
protected:
    DroppedBombTest() {
    }
    // Null when no object was spawned or when it carries no T. The object stands at z 0 with the
    // default rotation.
    template <class T>
    T* Spawn(PrefabsSkillName name, Vec2 at) {
        GameObject* g = SkillObjects::Spawn(name, {at, 0}, {});
        return g ? g->GetComponent<T>() : nullptr;
    }
    // Its first contact, with the ground.
    static void TouchGround(engine::Behaviour& bomb) {
        // Only the object met is filled in. The handler is called directly, so the burst needs no
        // physics step.
        engine::Collision2D hit;
        hit.gameObject = engine::GameObject::Find("Ground");
        bomb.OnCollisionEnter2D(hit);
    }
    template <class T>
    static std::vector<T*> InUse() {
        return PoolManager::instance()->skillObjHolder()->GetComponentsInChildren<T>();
    }
};

TEST_F(DroppedBombTest, TheAtomBombsCraterIsCentredAboveItAndReachesPastTheBlast) {
    const Vec2 bomb{5, -27};
    TouchGround(*Spawn<AtomBomb>(PrefabsSkillName::AtomBomb, bomb));
    EXPECT_EQ(BombBase::explosionsByKind["AtomBomb"], 1);
    const engine::DestructibleSprite* ground = DigInGround::instance()->destructibleScript();
    ASSERT_NE(ground, nullptr);
    // The crater's centre is 11 above the bomb and its radius 35 to 38, on a stamp whose
    // outline wanders a little: points well inside are cut, points past 38 are not.
    const Vec2 centre = bomb + Vec2{0, AtomBomb::kCraterRise};
    struct Case {
        Vec2 offset;
        bool cut;
    };
    // The centre is (5, -16), so the first point is (5, -45), 29 from the centre and cut. The
    // offset (26, -12) is about 28.6 long and also cut, while (38, -12) is about 39.9 long and
    // stays solid.
    for (Case c : {Case{{0, -29}, true}, Case{{0, -39.5f}, false}, Case{{26, -12}, true},
                   Case{{-26, -12}, true}, Case{{38, -12}, false}, Case{{-38, -12}, false}}) {
        Vec2 p = centre + c.offset;
        EXPECT_EQ(ground->IsSolidAt(p), !c.cut) << p.x << ", " << p.y;
    }
}

TEST_F(DroppedBombTest, TheClusterFuseBurstsInTheAirAfterTwoSecondsAndStopsInItsPool) {
    // High above everything, held still, so nothing but the fuse sets it off.
    auto* bomb = Spawn<ClusterBomb>(PrefabsSkillName::ClusterBomb, {0, 200});
    bomb->gameObject()->GetComponent<engine::Rigidbody2D>()->SetGravityScale(0);
    Seconds(1.9f);
    EXPECT_EQ(BombBase::explosionCount, 0);
    // The two waits add up to 2.05 seconds, which brackets the two second fuse from both sides.
    Seconds(0.15f);
    EXPECT_EQ(BombBase::explosionsByKind["ClusterBomb"], 1);
    EXPECT_EQ(InUse<MiniClusterBombs>().size(), size_t{ClusterBomb::kMiniBombs});

    // Despawned after 1 second and watched for 1.5 more, 2.5 in all, so a fuse still running would
    // have raised the count to 2.
    auto* parked = Spawn<ClusterBomb>(PrefabsSkillName::ClusterBomb, {40, 200});
    parked->gameObject()->GetComponent<engine::Rigidbody2D>()->SetGravityScale(0);
    Seconds(1);
    PoolManager::Despawn(parked->gameObject());
    Seconds(1.5f);
    EXPECT_EQ(BombBase::explosionsByKind["ClusterBomb"], 1) << "a parked bomb's fuse is off";
}

TEST_F(DroppedBombTest, BombletsLeaveFromAtOrBelowTheBurstGoingDownOrSideways) {
    for (int round = 0; round < 4; ++round) {
        const Vec2 at{10.0f * round, 100};
        auto* bomb = Spawn<ClusterBomb>(PrefabsSkillName::ClusterBomb, at);
        TouchGround(*bomb);
        std::vector<MiniClusterBombs*> minis = InUse<MiniClusterBombs>();
        ASSERT_EQ(minis.size(), size_t{ClusterBomb::kMiniBombs});
        for (MiniClusterBombs* mini : minis) {
            Vec2 offset = mini->gameObject()->position().xy() - at;
            Vec2 v = mini->rb2()->velocity();
            EXPECT_LE(offset.y, 0);
            EXPECT_LE(std::abs(offset.x), 0.3f + 1e-4f);
            EXPECT_LE(v.y, 0) << "never upwards";
            // The launch speed is the offset times startForce, so the bound is the corner of a 0.3
            // by 0.3 square, about 0.42 times startForce.
            EXPECT_LE(v.Length(), MiniClusterBombs::startForce * std::hypot(0.3f, 0.3f) + 1e-3f);
            // Launched along its offset, and pointing that way.
            EXPECT_NEAR(v.x, offset.x * MiniClusterBombs::startForce, 1e-3f);
            float angle = mini->gameObject()->eulerAngles().z;
            float expected = std::atan2(offset.y, offset.x) * engine::kRad2Deg;
            // The remainder drops whole turns: an angle of 270 against an expected -90 differs by
            // 360, which counts as 0.
            EXPECT_NEAR(std::remainder(angle - expected, 360.0f), 0, 0.01f);
            EXPECT_LE(std::abs(mini->rb2()->angularVelocity()), MiniClusterBombs::startAngularForce);
        }
        // Without this the next round would find this round's bomblets too and fail the count.
        for (MiniClusterBombs* mini : minis) PoolManager::Despawn(mini->gameObject());
    }
}

TEST_F(DroppedBombTest, ABunkerBusterHurtsAndPushesWhatItPassesWithOrWithoutEffects) {
    for (bool effects : {true, false}) {
        SCOPED_TRACE(effects ? "effects on" : "effects off");
        GameManager::SetEffectIsOn(effects);
        // The wall stands 0.3 to the right of the bomb's path at x 0, so a push away from the bomb
        // gives it a positive x velocity.
        GameObject* wall = engine::Instantiate("Blocks/BrickWall", {0.3f, 0, 0}, {});
        ASSERT_NE(wall, nullptr);
        auto* block = wall->GetComponent<BlockBase>();
        wall->GetComponent<engine::Rigidbody2D>()->SetGravityScale(0);
        // Free of its weld to the world, so that the push can move it.
        GameObject::Destroy(wall->GetComponent<engine::FixedJoint2D>());
        Frames(1);
        Pool* dust = PoolManager::Init(PoolManager::instance()->GetBuildingEffectPrefabs(
            GBU_57Bomb::throughEffectName));
        // There may be no dust pool. It then counts as 0, and the check below reads it as no dust.
        int dustBefore = dust ? dust->InUseCount() : 0;
        auto* bomb = Spawn<GBU_57Bomb>(PrefabsSkillName::GBU_57Bomb, {0, 8});
        while (bomb->gameObject()->position().y > -6) Frames(1);
        float lost = block->maxHealth - block->health();
        EXPECT_GE(lost, GBU_57Bomb::kThroughDamageMin);
        EXPECT_LE(lost, 2 * GBU_57Bomb::kThroughDamageMax) << "once per collider it met";
        EXPECT_GT(wall->GetComponent<engine::Rigidbody2D>()->velocity().x, 0) << "pushed away";
        EXPECT_EQ(BombBase::explosionCount, 0) << "a block is no ground";
        EXPECT_EQ(dust && dust->InUseCount() > dustBefore, effects) << "dust where it passed";
        // The next round puts a new wall at the same place, so both objects have to be gone first.
        PoolManager::Despawn(bomb->gameObject(), true);
        GameObject::Destroy(wall);
        Frames(1);
    }
}

TEST_F(DroppedBombTest, BombsComeOutOfATeleportGateFiveUnitsAgainstTheirUpAxis) {
    const Vec2 exit{3, 4};
    for (auto name :
         {PrefabsSkillName::AtomBomb, PrefabsSkillName::ClusterBomb, PrefabsSkillName::GBU_57Bomb}) {
        // Turned by 30 degrees, the up axis is (-0.5, 0.87), so from the exit (3, 4) the bomb
        // lands at about (5.5, -0.33).
        GameObject* g = SkillObjects::Spawn(name, {0, 100, 0}, engine::Quat::AngleZ(30));
        dynamic_cast<ITeleportable*>(g->GetComponent<BombBase>())->ITeleport(exit);
        Vec2 up = g->up().xy();
        Vec2 expected = exit - up * 5;
        EXPECT_NEAR(g->position().x, expected.x, 1e-4f) << EnumName(name);
        EXPECT_NEAR(g->position().y, expected.y, 1e-4f) << EnumName(name);
    }
}

}  // namespace
}  // namespace skill_test
