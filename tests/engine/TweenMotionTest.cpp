/*
 * Runs tweens that turn, scale, move, punch and shake an object, and checks where it stands as
 * time passes. The fixture holds an engine and one target; a test sets the starting state, creates
 * a tween through Tweens and then steps the engine with Frames. A frame is 1/60 s unless told
 * otherwise, so durations translate into frame counts: 30 frames for half a second. Tests outside
 * the fixture look at the data underneath, measuring a TweenPath by distance and inspecting the
 * key lists made for punches and shakes. The shake key tests seed the shared random generator
 * first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/KeyframeAnimator.h"
#include "engine/tween/TweenPath.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

class TweenMotion : public ::testing::Test {
protected:
    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) engine.Frame(dt);
    }

    Engine engine;
    // Members are initialised in the order they are declared, so the engine exists before Create
    // runs. Keep this line below it.
    GameObject* go = GameObject::Create("target");
};

void ExpectNear(Vec3 a, Vec3 b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// --- rotation ---------------------------------------------------------------------------

struct TurnCase {
    const char* name;
    float from, to;
    RotateMode mode;
    // Expected angle about z after half the time; it tells apart turns that end at the same angle.
    float halfway;
};

TEST_F(TweenMotion, RotateModesChooseTheWayRound) {
    // Fast takes the short way: 350 to 10 is +20, so half way is 360, the same as 0. Beyond360
    // uses the plain difference: 10 - 350 = -340, and half of that from 350 is 180.
    const TurnCase cases[] = {
        {"fast goes through 0, not 180", 350, 10, RotateMode::Fast, 0},
        {"fast never turns a full circle", 0, -360, RotateMode::Fast, 0},
        {"beyond 360 turns through the angles given", 0, -360, RotateMode::Beyond360, 180},
        {"beyond 360 takes the long way when told", 350, 10, RotateMode::Beyond360, 180},
    };
    for (const TurnCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The object is reused, so each case sets its own start. The previous tween has had its
        // full second by then.
        go->SetLocalEulerAngles({0, 0, c.from});
        Tweens::LocalRotateZ(go, c.to, 1, c.mode).SetEase(Ease::Linear);
        Frames(30);
        // Compared as a difference between angles, so 359.99 and 0 count as close.
        EXPECT_NEAR(DeltaAngle(go->localEulerAngles().z, c.halfway), 0, 1e-2f);
        Frames(30);
        EXPECT_NEAR(DeltaAngle(go->localEulerAngles().z, c.to), 0, 1e-2f);
    }
}

TEST_F(TweenMotion, IncrementalSpinKeepsTurningAtAnEvenRate) {
    // A wheel: -360 every 2 s, for ever.
    Tweens::LocalRotateZ(go, -360, 2, RotateMode::Beyond360)
        .SetRelative()
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Incremental);
    float last = go->localEulerAngles().z;
    // -360 in 2 s is -3 degrees a frame. 300 frames pass two loop ends, at 120 and 240, where a
    // pause or a jump would show up as a wrong step.
    for (int frame = 0; frame < 300; ++frame) {
        Frames(1);
        float z = go->localEulerAngles().z;
        ASSERT_NEAR(DeltaAngle(last, z), -3.0f, 1e-2f) << "frame " << frame;
        last = z;
    }
}

TEST_F(TweenMotion, PropellerSpinsAboutItsOwnAxis) {
    go->SetLocalEulerAngles({0, 0, 90});
    Tweens::LocalRotate(go, {0, 360, 0}, 0.3f, RotateMode::Beyond360)
        .SetRelative()
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Incremental);
    Frames(9);  // half a turn
    ExpectNear(go->localRotation() * Vec3{0, 0, 1}, {0, 0, -1});
    // Half a turn added to y gives the angles (0, 180, 90), so the 90 about z must survive the
    // spin.
    ExpectNear(go->localRotation() * Vec3{0, 1, 0}, Quat::Euler(0, 180, 90) * Vec3{0, 1, 0});
}

TEST_F(TweenMotion, WorldRotationAccountsForTheParent) {
    GameObject* parent = GameObject::Create("parent");
    parent->SetEulerAngles({0, 0, 30});
    go->SetParent(parent, false);
    Tweens::RotateZ(go, 90, 0.5f);
    Frames(30);
    EXPECT_NEAR(go->eulerAngles().z, 90, 1e-3f);
    // The parent supplies 30 of the 90 degrees, which leaves 60 for the object itself.
    EXPECT_NEAR(go->localEulerAngles().z, 60, 1e-3f);
}

TEST_F(TweenMotion, ScaleUniformlyOrOnOneAxis) {
    // Three different values, so a change to the wrong axis can't go unnoticed.
    go->SetLocalScale({1, 2, 3});
    Tweens::ScaleY(go, 0.6207747f, 0.5f);
    Frames(30);
    // Exact, so the last frame has to land on the target value itself with no rounding left over.
    EXPECT_EQ(go->localScale(), (Vec3{1, 0.6207747f, 3}));
    Tweens::Scale(go, 1.65f, 0.5f);
    Frames(30);
    EXPECT_EQ(go->localScale(), (Vec3{1.65f, 1.65f, 1.65f}));
}

// --- paths ------------------------------------------------------------------------------

TEST(TweenPathShape, LinearPathIsMeasuredAlongItsSegments) {
    // Segments of 3 and 4 units, 7 in all. Positions are asked for by distance: 5 lies 2 units up
    // the second segment, at (3, 2, 0), and distances outside the path give its ends.
    TweenPath path({{0, 0, 0}, {3, 0, 0}, {3, 4, 0}}, PathType::Linear, 10);
    EXPECT_FLOAT_EQ(path.Length(), 7);
    EXPECT_FLOAT_EQ(path.DistanceTo(1), 3);
    ExpectNear(path.PointAt(1.5f), {1.5f, 0, 0});
    ExpectNear(path.PointAt(5), {3, 2, 0});
    EXPECT_EQ(path.PointAt(-1), (Vec3{0, 0, 0}));
    EXPECT_EQ(path.PointAt(99), (Vec3{3, 4, 0}));
}

TEST(TweenPathShape, CatmullRomPassesThroughItsPointsAndCurvesBetween) {
    std::vector<Vec3> points{{0, 0, 0}, {5, 10, 0}, {10, 0, 0}, {20, 3, 0}};
    TweenPath curve(points, PathType::CatmullRom, 10);
    TweenPath straight(points, PathType::Linear, 10);
    for (size_t i = 0; i < points.size(); ++i)
        ExpectNear(curve.PointAt(curve.DistanceTo(i)), points[i]);
    EXPECT_EQ(curve.PointAt(curve.Length()), points.back());
    // Straight segments are the shortest way through the points, so any bulge makes the curve
    // longer.
    EXPECT_GT(curve.Length(), straight.Length());
    // Half way along the first segment the curve bulges out past the straight line.
    Vec3 mid = curve.PointAt(curve.DistanceTo(1) / 2);
    // (2.5, 5, 0) is the middle of the straight line from (0, 0) to (5, 10).
    EXPECT_GT(Vec3::Distance(mid, {2.5f, 5, 0}), 0.3f);
    // Equal steps along the path are about equally far apart, even round the sharp turn
    // (timed by the curve's own parameter they would differ by half).
    float step = curve.Length() / 200;
    // Gaps are straight distances, a little shorter than the arc they span, hence the 20 percent
    // allowed.
    for (int k = 1; k < 200; ++k) {
        float gap = Vec3::Distance(curve.PointAt(step * k), curve.PointAt(step * (k - 1)));
        ASSERT_NEAR(gap, step, step * 0.2f) << "step " << k;
    }
}

TEST_F(TweenMotion, PathAtSpeedReportsEachWaypointInOrder) {
    std::vector<int> reached;
    std::vector<float> xWhenReached;
    // Speed based, so the 7 is units per second; the path is 7 units long and takes 60 frames. The
    // corner at 3 units falls between frame 25 (2.92) and frame 26 (3.03).
    Tween t = Tweens::MovePath(go, {{0, 0, 0}, {3, 0, 0}, {3, 4, 0}}, 7)
                  .SetSpeedBased()
                  .SetEase(Ease::Linear)
                  .OnWaypointChange([&](int i) {
                      reached.push_back(i);
                      xWhenReached.push_back(go->position().x);
                  });
    Frames(1);
    EXPECT_EQ(reached, (std::vector<int>{0}));  // it stands on the first one
    Frames(58);
    EXPECT_TRUE(t.IsActive());
    Frames(1);
    EXPECT_TRUE(t.IsComplete());
    EXPECT_EQ(go->position(), (Vec3{3, 4, 0}));
    EXPECT_EQ(reached, (std::vector<int>{0, 1, 2}));
    // Reported on the first frame at or past the corner, 3 units along.
    EXPECT_GE(xWhenReached[1], 3.0f);
    EXPECT_EQ(go->position().y, 4.0f);
}

TEST_F(TweenMotion, PathStartsFromWhereTheTargetStands) {
    // Standing 4 units away adds a leg before the first waypoint. Indices still count the points
    // given, so 0 is reported only at the end of that leg.
    go->SetPosition({0, -4, 0});
    std::vector<int> reached;
    Tween t = Tweens::MovePath(go, {{0, 0, 0}, {3, 0, 0}}, 1)
                  .SetSpeedBased()
                  .SetEase(Ease::Linear)
                  .OnWaypointChange([&](int i) { reached.push_back(i); });
    Frames(1);
    EXPECT_TRUE(reached.empty());
    // 240 frames by now, which is 4 units at 1 unit per second. The last 3 units take another 180.
    Frames(239);
    EXPECT_TRUE(t.IsActive());  // 4 units to the first waypoint, 3 more to the last
    EXPECT_EQ(reached, (std::vector<int>{0}));
    Frames(180);
    EXPECT_TRUE(t.IsComplete());
    EXPECT_EQ(reached, (std::vector<int>{0, 1}));
}

TEST_F(TweenMotion, FastPathReportsEveryWaypointPassedInOneFrame) {
    std::vector<Vec3> points;
    for (int i = 0; i < 10; ++i) points.push_back({0.1f * static_cast<float>(i), 0, 0});
    std::vector<int> reached;
    // 0.9 units at 100 per second take 0.009 s, less than one frame, so no waypoint may be skipped
    // when a single step crosses them all.
    Tweens::MovePath(go, points, 100).SetSpeedBased().OnWaypointChange([&](int i) {
        reached.push_back(i);
    });
    Frames(2);
    EXPECT_EQ(reached, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST_F(TweenMotion, KillFromAWaypointCallbackStopsThePath) {
    std::vector<int> reached;
    // Declared on its own so that the callback can capture it; the callback uses it during Frames,
    // when it has been assigned.
    Tween t;
    t = Tweens::MovePath(go, {{0, 0, 0}, {0.1f, 0, 0}, {0.2f, 0, 0}}, 100)
            .SetSpeedBased()
            .OnWaypointChange([&](int i) {
                reached.push_back(i);
                // The whole path fits in one frame, so waypoint 2 is already passed at this
                // moment. The kill has to take effect between two reports of the same step.
                if (i == 1) t.Kill();
            });
    Frames(2);
    EXPECT_EQ(reached, (std::vector<int>{0, 1}));
    // A killed tween has stopped but doesn't count as complete.
    EXPECT_FALSE(t.IsComplete());
}

TEST_F(TweenMotion, CatmullRomFlightPassesItsMiddlePoint) {
    Vec3 start{-10, 0, 0}, middle{0, 10, 0}, end{10, 0, 0};
    go->SetPosition(start);
    Tween t = Tweens::MovePath(go, {start, middle, end}, 20, PathType::CatmullRom, 10)
                  .SetSpeedBased()
                  .SetEase(Ease::Linear);
    float closest = 1e9f;
    while (t.IsActive()) {
        // At 20 units per second a frame of 1/240 s moves 0.083, so some sample lies well within
        // 0.1 of the middle point. A frame of 1/60 s would move 0.33 and could miss it.
        Frames(1, 1.0f / 240.0f);
        closest = std::min(closest, Vec3::Distance(go->position(), middle));
    }
    EXPECT_LT(closest, 0.1f);
    EXPECT_EQ(go->position(), end);
}

TEST_F(TweenMotion, CatmullRomFromTheFirstWaypointNeverBacksUp) {
    // Standing on the first waypoint adds no extra start point, which would curl the curve
    // back on itself and lengthen the flight.
    Tween t = Tweens::MovePath(go, {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}}, 10, PathType::CatmullRom)
                  .SetSpeedBased()
                  .SetEase(Ease::Linear);
    // 10 units at 10 per second take exactly 60 frames; a longer curve would still be running
    // after the last one.
    for (int frame = 0; frame < 59; ++frame) {
        Frames(1);
        ASSERT_GT(go->position().x, 0);
    }
    Frames(1);
    EXPECT_TRUE(t.IsComplete());
}

TEST_F(TweenMotion, RelativePathIsOffsetFromTheStart) {
    go->SetLocalPosition({5, 5, 0});
    Tweens::LocalMovePath(go, {{1, 0, 0}, {1, 1, 0}}, 0.5f).SetRelative();
    Frames(30);
    // Points are offsets from the start, not from one another: (5, 5) + (1, 1) = (6, 6). Adding
    // them up would give x = 7.
    EXPECT_EQ(go->localPosition(), (Vec3{6, 6, 0}));
}

// --- punches ----------------------------------------------------------------------------

TEST(TweenPunchKeys, SwingOutThenBackPastRestShrinking) {
    // Four swings need five keys, since the rest value stands at both ends. The swings shrink by a
    // quarter of the punch each time and change sides: 2, -1.5, 1.
    std::vector<Vec3> keys = PunchKeys({2, 0, 0}, 4, 1);
    ASSERT_EQ(keys.size(), 5u);
    EXPECT_EQ(keys.front(), Vec3{});
    EXPECT_EQ(keys.back(), Vec3{});
    EXPECT_FLOAT_EQ(keys[1].x, 2);
    EXPECT_FLOAT_EQ(keys[2].x, -1.5f);
    EXPECT_FLOAT_EQ(keys[3].x, 1);
    // Without elasticity the swings never pass the rest value.
    for (Vec3 k : PunchKeys({2, 0, 0}, 8, 0)) EXPECT_GE(k.x, 0);
    // Elasticity scales only the swing back: -1.5 * 0.5 = -0.75.
    EXPECT_FLOAT_EQ(PunchKeys({2, 0, 0}, 4, 0.5f)[2].x, -0.75f);
}

TEST(TweenPunchKeys, SwingsFollowVibratoPerSecond) {
    EXPECT_EQ(SwingCount(12, 0.19f), 2);  // never fewer than two
    EXPECT_EQ(SwingCount(45, 3), 135);
    // 50 * 0.15 = 7.5, and the fraction is dropped.
    EXPECT_EQ(SwingCount(50, 0.15f), 7);
    EXPECT_EQ(SwingCount(-3, 1), 2);
    // The product would be 1e12, too large for a 32-bit int, so the count is capped.
    EXPECT_EQ(SwingCount(1000000, 1e6f), 1000000);
}

TEST_F(TweenMotion, PunchReturnsToTheStart) {
    go->SetLocalPosition({1, 2, 3});
    Tween t = Tweens::PunchPosition(go, {0, 2, 0}, 0.5f, 10, 1).SetEase(Ease::InOutSine);
    float highest = 0;
    while (t.IsActive()) {
        // Short frames, so that one of them falls close to the peak.
        Frames(1, 1.0f / 240.0f);
        highest = std::max(highest, go->localPosition().y - 2);
        ASSERT_EQ(go->localPosition().x, 1);
    }
    EXPECT_NEAR(highest, 2, 0.01f);
    EXPECT_EQ(go->localPosition(), (Vec3{1, 2, 3}));
}

TEST_F(TweenMotion, CameraPunchTiltsAndSettlesAtRest) {
    Tween t = Tweens::PunchRotation(go, {4, 4, 0}, 3, 45, 1).SetEase(Ease::InOutSine);
    bool tilted = false;
    while (t.IsActive()) {
        Frames(1);
        Vec3 forward = go->localRotation() * Vec3{0, 0, 1};
        // forward.z is the cosine of the tilt away from the z axis, so a value below cos(2
        // degrees) means a tilt of more than 2 degrees.
        tilted = tilted || forward.z < std::cos(2 * kDeg2Rad);
    }
    EXPECT_TRUE(tilted);
    // Exact, so the swings may leave no drift behind.
    EXPECT_EQ(go->localRotation(), Quat::Identity());
}

TEST_F(TweenMotion, PunchScaleReturnsToTheStartScale) {
    go->SetLocalScale({2, 2, 1});
    Tweens::PunchScale(go, {0.5f, 0.5f, 0}, 0.4f, 10, 0.5f);
    // 24 frames are the full 0.4 s.
    Frames(24);
    EXPECT_EQ(go->localScale(), (Vec3{2, 2, 1}));
}

// --- shakes -----------------------------------------------------------------------------

TEST(TweenShakeKeys, StayWithinStrengthOnTheAxesGivenAndFade) {
    Random::Seed(7);
    Vec3 strength{0.16f, 0, 0};
    const int swings = 40;
    std::vector<Vec3> keys = ShakeKeys(strength, swings, 90, true);
    ASSERT_EQ(keys.size(), static_cast<size_t>(swings + 1));
    EXPECT_EQ(keys.front(), Vec3{});
    EXPECT_EQ(keys.back(), Vec3{});
    float total = 0;
    for (int i = 1; i < swings; ++i) {
        // The limit fades in a straight line: swing 1 may use 40/40 of the strength, swing 39 only
        // 2/40, which is 0.008.
        float allowed = strength.x * static_cast<float>(swings - i + 1) / swings;
        EXPECT_LE(std::fabs(keys[i].x), allowed + 1e-6f) << i;
        EXPECT_EQ(keys[i].y, 0);
        EXPECT_EQ(keys[i].z, 0);
        total += std::fabs(keys[i].x);
    }
    // Keys that were all zero would meet the limits above; this asks for an average of about a
    // quarter of the strength.
    EXPECT_GT(total, swings * 0.16f * 0.25f);  // it does shake
}

TEST(TweenShakeKeys, NoRandomnessSwingsStraightBackAndForth) {
    Random::Seed(3);
    std::vector<Vec3> keys = ShakeKeys({0, 0, 50}, 6, 0, false);
    // The first and last keys are the rest value and are left out.
    for (size_t i = 1; i + 1 < keys.size(); ++i) {
        EXPECT_NEAR(std::fabs(keys[i].z), 50, 1e-3f);
        // The key before swing 1 is zero, so there is no side to compare it with.
        if (i > 1) {
            EXPECT_LT(keys[i].z * keys[i - 1].z, 0);
        }
    }
}

TEST(TweenShakeKeys, SameSeedSameShake) {
    Random::Seed(42);
    std::vector<Vec3> a = ShakeKeys({1, 1, 0}, 10, 90, true);
    // Seeding again restarts the sequence; without it the second list would continue from where
    // the first one stopped.
    Random::Seed(42);
    std::vector<Vec3> b = ShakeKeys({1, 1, 0}, 10, 90, true);
    Random::Seed(43);
    std::vector<Vec3> c = ShakeKeys({1, 1, 0}, 10, 90, true);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    // In the plane every swing uses the full strength before fading.
    EXPECT_NEAR(a[1].Length(), 1, 1e-4f);
}

TEST_F(TweenMotion, ShakeWithFadeOutEndsAtTheStart) {
    go->SetLocalPosition({4, -2, 0});
    Tween t = Tweens::ShakePosition(go, {0.1f, 0, 0}, 0.08f, 17, 90, false, true)
                  .SetEase(Ease::InOutSine);
    // 0.08 s is 4.8 frames, so the fifth one finishes it.
    Frames(5);
    EXPECT_TRUE(t.IsComplete());
    EXPECT_EQ(go->localPosition(), (Vec3{4, -2, 0}));
}

TEST_F(TweenMotion, ShakeMovesOnlyTheAxesGivenAndSettles) {
    go->SetLocalEulerAngles({0, 0, 20});
    Tween t = Tweens::ShakeRotation(go, {0, 0, 50}, 2, 50, 90, true).SetEase(Ease::Linear);
    float widest = 0;
    while (t.IsActive()) {
        Frames(1);
        Vec3 up = go->localRotation() * Vec3{0, 0, 1};
        // The object's own z axis stays put only if the turn is about z.
        ASSERT_NEAR(up.z, 1, 1e-5f);  // turns about z only
        widest = std::max(widest, std::fabs(DeltaAngle(20, go->localEulerAngles().z)));
    }
    // No seed is set here, so the size of the swing is only bounded from both sides.
    EXPECT_GT(widest, 10);
    EXPECT_LE(widest, 50.01f);
    EXPECT_NEAR(DeltaAngle(go->localEulerAngles().z, 20), 0, 1e-3f);
}

TEST_F(TweenMotion, SnappingShakeMovesByWholeUnits) {
    // Starts off the whole-number grid, so rounding the position itself instead of the offset
    // would be caught. A quarter is exact in binary, which lets the comparisons below be exact
    // too.
    go->SetLocalPosition({0.25f, 0, 0});
    Tween t = Tweens::ShakePosition(go, {3, 3, 0}, 1, 10, 90, true, false);
    while (t.IsActive()) {
        Frames(1);
        Vec3 offset = go->localPosition() - Vec3{0.25f, 0, 0};
        ASSERT_EQ(offset.x, std::round(offset.x));
        ASSERT_EQ(offset.y, std::round(offset.y));
    }
    EXPECT_EQ(go->localPosition(), (Vec3{0.25f, 0, 0}));
}

}  // namespace
