/*
 * Flies the military aircraft of the skills through their runs and checks what shows from outside:
 * positions, headings, drop times and depths. The edge-of-screen calculation is tested by itself
 * with plain numbers, while the other tests bring objects in through the pool or the skill
 * manager. Those that watch something over time advance the clock frame by frame and read public
 * fields between frames, so their time checks are only as fine as one frame. Some of the state
 * they read is static and outlives a single object.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.h"
#include "game/skills/SkillObjects.h"
#include "game/skills/military/A10Warthog.h"
#include "game/skills/military/AH64Apache.h"
#include "game/skills/military/AH64ApacheManager.h"
#include "game/skills/military/AH64ApacheMissile.h"
#include "game/skills/military/C130Hercules.h"
#include "game/ui/CameraManager.h"
#include "tests/game/RPGTestRig.h"

namespace skill_test {
namespace {

using engine::Vec2;

class AircraftTest : public ::testing::Test, protected RPGRig {
protected:
    AircraftTest() {
    }
    // Spawns at depth 0, turned by `angle` degrees about z, so 90 points the object's right side
    // straight up. Null comes back both when nothing was spawned and when the object has no T.
    template <class T>
    T* Spawn(PrefabsSkillName name, Vec2 at, float angle = 0) {
        engine::GameObject* g = SkillObjects::Spawn(name, {at, 0}, engine::Quat::AngleZ(angle));
        return g ? g->GetComponent<T>() : nullptr;
    }
};

TEST_F(AircraftTest, TheJetEntersTheViewOnTheDrawnLinesExtension) {
    // The expected entries use one coordinate of each point: left.x = -50, top.y = 30 and right.x
    // = 50.
    const Vec2 left{-50, 0}, top{0, 30}, right{50, 0};
    struct Case {
        const char* what;
        Vec2 a, b, entry;
        // A side entry that replaces a top one is computed from the start moved a little.
        float tolerance = 1e-3f;
    };
    // The first dive has slope -1, so it reaches y = 30 at x = -40, inside the view. The shallow
    // one has slope -1/8 and would reach the top only at x = -180, so it enters at the side x =
    // -50, where y = 10 + 30/8 = 13.75.
    for (const Case& c : {
             Case{"a dive enters at the top edge", {-20, 10}, {0, -10}, {-40, 30}},
             Case{"a shallow dive whose top crossing is past the side", {-20, 10}, {20, 5},
                  {-50, 13.75f}, 0.5f},
             Case{"a climb to the right enters at the left edge", {-20, -10}, {0, 0}, {-50, -25}},
             Case{"a climb to the left enters at the right edge", {20, -10}, {0, 0}, {50, -25}},
         }) {
        Vec2 a = c.a;
        Vec2 entry = A10Warthog::GetSpawnPosAtEdgeOfScreen(a, c.b, left, top, right);
        EXPECT_NEAR(entry.x, c.entry.x, c.tolerance) << c.what;
        EXPECT_NEAR(entry.y, c.entry.y, c.tolerance) << c.what;
    }
    // With equal x the line has no finite slope, hence the wide margin of 5 in x, while y must
    // still be exactly the top edge.
    Vec2 a{0, 10};
    Vec2 entry = A10Warthog::GetSpawnPosAtEdgeOfScreen(a, {0, -10}, left, top, right);
    EXPECT_TRUE(std::isfinite(entry.x)) << "a vertical dive moves its start until it has a slope";
    EXPECT_NEAR(entry.x, 0, 5);
    EXPECT_EQ(entry.y, top.y);
}

TEST_F(AircraftTest, AJetFliesTheRunFacingItsWayAndClimbsOutInItsDirection) {
    struct Case {
        Vec2 a, b;
        float scaleY, climb;
    };
    // A leftward run turns the jet by about half a circle, and the y scale of -1 keeps it from
    // flying upside down. The climb angles mirror each other: 148 = 180 - 32.
    for (Case c : {Case{{-10, 5}, {10, 0}, 1, 32}, Case{{10, 5}, {-10, 0}, -1, 148}}) {
        auto* jet = Spawn<A10Warthog>(PrefabsSkillName::a10Warthog, {});
        float now = engine::Time::time;
        jet->StartAttack(c.a, c.b);
        EXPECT_EQ(jet->gameObject()->localScale().y, c.scaleY);
        EXPECT_EQ(jet->runAwayAngle, c.climb);
        // The stamp is set ahead of the clock, which holds the gun back for 0.3 to 0.5 s after the
        // attack starts.
        EXPECT_GE(jet->lastTimeTriggerM61Vulcan, now + 0.3f);
        EXPECT_LE(jet->lastTimeTriggerM61Vulcan, now + 0.5f);
        // Measured from where the jet now is rather than from a, so the check holds wherever on
        // the line it was placed.
        Vec2 toB = (c.b - jet->gameObject()->position().xy()).Normalized();
        Vec2 heading = jet->gameObject()->right().xy();
        EXPECT_NEAR(heading.x, toB.x, 1e-3f);
        EXPECT_NEAR(heading.y, toB.y, 1e-3f);
        PoolManager::Despawn(jet->gameObject());
    }
}

TEST_F(AircraftTest, TheBomberDropsAtMostItsStickOnlyInsideItsWindow) {
    auto* plane = Spawn<C130Hercules>(PrefabsSkillName::C130Hercules, {});
    ASSERT_NE(plane, nullptr);
    const float start = engine::Time::time;
    CameraManager* cameras = CameraManager::instance();
    // The plane flies towards smaller x, so the window opens near the right border and closes near
    // the left one: borders at 50 and -50 would give 40 down to -30.
    EXPECT_FLOAT_EQ(plane->startBombingPosX, cameras->GetRightPosButOriginalSize().x - 10);
    EXPECT_FLOAT_EQ(plane->endBombingPosX, cameras->GetLeftPosButOriginalSize().x + 20);
    int remain = plane->remainBomb;
    float lastDrop = -1;
    int drops = 0;
    // The 20 s limit ends the loop for a plane that never leaves, and the activeSelf check below
    // then fails.
    while (plane->gameObject()->activeSelf() && engine::Time::time < start + 20) {
        Frames(1);
        if (plane->remainBomb == remain) continue;
        ++drops;
        remain = plane->remainBomb;
        float x = plane->gameObject()->position().x;
        // The position is read after the frame in which the bomb fell, so the plane may be
        // slightly past the end of the window.
        EXPECT_GT(x, plane->endBombingPosX - 1);
        EXPECT_LT(x, plane->startBombingPosX);
        EXPECT_GE(engine::Time::time, start + C130Hercules::kFirstDropDelay);
        if (lastDrop >= 0) {
            EXPECT_GE(engine::Time::time - lastDrop, C130Hercules::kDropInterval - 1e-3f);
        }
        lastDrop = engine::Time::time;
    }
    EXPECT_FALSE(plane->gameObject()->activeSelf()) << "back in its pool past the left border";
    EXPECT_GT(drops, 0);
    EXPECT_LE(drops, C130Hercules::bombCount);
    // Two bombs in one frame would count as one drop here and break this equality.
    EXPECT_EQ(drops, C130Hercules::bombCount - remain);
}

TEST_F(AircraftTest, AHelicopterRocketThatHitsNothingGoesOffAtTheEndOfItsLife) {
    // Straight up from high above the town: nothing to meet.
    auto* rocket = Spawn<AH64ApacheMissile>(PrefabsSkillName::AH64ApacheMissile, {0, 200}, 90);
    ASSERT_NE(rocket, nullptr);
    EXPECT_FALSE(rocket->cl2()->enabled()) << "clear of its helicopter first";
    // The loop below relies on the explosion count being zero at launch; otherwise it would stop
    // at once and the lower time limit would fail.
    const float launched = engine::Time::time;
    while (BombBase::explosionCount == 0 && engine::Time::time < launched + 4) Frames(1);
    // The life is 3 s give or take 0.08 s, with one frame more on each side because the clock is
    // read only between frames.
    EXPECT_GE(engine::Time::time - launched, 2.92f - kFrame);
    EXPECT_LE(engine::Time::time - launched, 3.08f + kFrame);
    EXPECT_EQ(BombBase::explosionsByKind["AH64ApacheMissile"], 1);
}

TEST_F(AircraftTest, AFlightIsFiveHelicoptersOneBehindTheOtherInDepth) {
    // The time of the last flight is static, so it is put far in the past to keep the cool-down
    // from refusing the first call.
    AH64ApacheManager::lastTimeSpawnAH64Apache = -100;
    SkillManager::ActiveSkill(SkillID::AH64Apache);
    AH64ApacheManager::instance()->ReleaseSkill();
    AH64ApacheManager::instance()->ReleaseSkill();
    // Each one's depth as it appears; they then fly towards depth 0.
    std::vector<float> depths;
    for (int f = 0; f < 72; ++f) {
        auto helis =
            PoolManager::instance()->skillObjHolder()->GetComponentsInChildren<AH64Apache>();
        // Starts at the number already recorded, so each helicopter is read once: with two depths
        // known and three found, only index 2 is read. This needs newcomers to be listed last and
        // none to leave during the 72 frames.
        for (size_t i = depths.size(); i < helis.size(); ++i)
            depths.push_back(helis[i]->gameObject()->position().z);
        Frames(1);
    }
    ASSERT_EQ(depths.size(), 5u) << "the second call within the cool-down sends none";
    for (size_t i = 0; i < depths.size(); ++i)
        EXPECT_NEAR(depths[i], static_cast<float>(i) / 10, 1e-5f);
}

}  // namespace
}  // namespace skill_test
