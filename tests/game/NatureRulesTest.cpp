/*
 * Checks two pieces of nature skill arithmetic by calling them directly, with no scene or physics
 * step. MeteoriteBlock::EntryPoint takes a line through two points and gives the place where a
 * rock enters the view, and TornadoWind::AccelerationAt gives the push at an offset from the
 * funnel's base. Both are driven by tables of hand-worked cases, and two further tests cover lines
 * that have no direction.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Random.h"
#include "game/skills/nature/MeteoriteBlock.h"
#include "game/skills/nature/TornadoWind.h"

namespace {

using engine::Vec2;

// A view 100 units wide from x = -50, its top edge at y = 30.
constexpr float kLeft = -50, kRight = 50, kTop = 30;

// The rock travels from a towards b, so the expected point lies behind a on the same line. For {0,
// 10} to {10, 0} the slope is -1, and going back to y = 30 gives x = -20.
struct EntryCase {
    const char* what;
    Vec2 a, b;
    Vec2 expected;
};

class MeteoriteEntryTest : public ::testing::TestWithParam<EntryCase> {};

TEST_P(MeteoriteEntryTest, EntersWhereTheLineCrossesTheViewEdge) {
    const EntryCase& c = GetParam();
    // EntryPoint may change its first argument, so it gets a copy that can be compared with the
    // case afterwards.
    Vec2 a = c.a;
    Vec2 p = MeteoriteBlock::EntryPoint(a, c.b, kLeft, kRight, kTop);
    EXPECT_NEAR(p.x, c.expected.x, 1e-3) << c.what;
    EXPECT_NEAR(p.y, c.expected.y, 1e-3) << c.what;
    EXPECT_EQ(a, c.a) << c.what << ": a line that gives a point leaves A alone";
}

// The shallow dive has slope -0.1 and would meet y = 30 only at x = -290, outside the view, so the
// left edge is used: y = 1 + 50 * 0.1 = 6.
INSTANTIATE_TEST_SUITE_P(
    Lines, MeteoriteEntryTest,
    ::testing::Values(
        EntryCase{"aimed down: the top edge", {0, 10}, {10, 0}, {-20, 30}},
        EntryCase{"aimed up to the right: the left edge", {0, 0}, {10, 5}, {-50, -25}},
        EntryCase{"aimed up to the left: the right edge", {0, 0}, {-10, 5}, {50, -25}},
        EntryCase{"a shallow dive meets the top far outside: the left edge instead",
                  {0, 1}, {10, 0}, {-50, 6}},
        EntryCase{"straight down: above the start", {5, 10}, {5, 0}, {5, 30}},
        EntryCase{"level to the right: the left edge at its height", {0, 3}, {10, 3}, {-50, 3}}));

TEST(MeteoriteEntryNudgeTest, AStrokeOfNoLengthIsNudgedUntilItGivesAFinitePoint) {
    engine::Random::Seed(3);
    for (int i = 0; i < 20; ++i) {
        Vec2 a{0, 0};
        Vec2 p = MeteoriteBlock::EntryPoint(a, {0, 0}, kLeft, kRight, kTop);
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
        EXPECT_NE(a, (Vec2{0, 0})) << "A was nudged";
        // Bounds the total drift at 0.2 units for each permitted nudge.
        EXPECT_LE(std::abs(a.x), 0.2f * MeteoriteBlock::kMaxEntryNudges);
    }
}

TEST(MeteoriteEntryNudgeTest, ALineThatStaysDegenerateEndsAtTheDragStart) {
    // A NaN end gives no finite point however A is nudged: the capped loop gives up.
    Vec2 a{1, 2};
    Vec2 p = MeteoriteBlock::EntryPoint(a, {NAN, NAN}, kLeft, kRight, kTop);
    EXPECT_EQ(p, a);
}

struct WindCase {
    const char* where;
    Vec2 offset;  // from the base of the axis
    Vec2 expected;
};

class TornadoWindTest : public ::testing::TestWithParam<WindCase> {};

TEST_P(TornadoWindTest, PullsInLiftsLowAndFlingsAtTheTop) {
    TornadoWind wind;
    wind.size = {8, 40};
    wind.lift = 20;
    wind.inward = 10;
    wind.fling = 12;
    const WindCase& c = GetParam();
    Vec2 a = wind.AccelerationAt(c.offset);
    EXPECT_NEAR(a.x, c.expected.x, 1e-4) << c.where;
    EXPECT_NEAR(a.y, c.expected.y, 1e-4) << c.where;
}

// With size {8, 40} the half width is 4. At {-2, 10} the inward pull is 10 * 2 / 4 = 5 and the
// lift is 20 * (1 - 10 / 40) = 15. The top fifth starts at y = 32, where the fling of 12 points
// away from the axis and replaces both.
INSTANTIATE_TEST_SUITE_P(
    Field, TornadoWindTest,
    ::testing::Values(WindCase{"on the axis at the base", {0, 0}, {0, 20}},
                      WindCase{"at the right edge halfway up", {4, 20}, {-10, 10}},
                      WindCase{"left of the axis, a quarter up", {-2, 10}, {5, 15}},
                      WindCase{"in the top fifth, right of the axis", {1, 36}, {12, 0}},
                      WindCase{"in the top fifth, left of the axis", {-1, 36}, {-12, 0}},
                      WindCase{"beside the funnel", {4.5f, 5}, {0, 0}},
                      WindCase{"below the ground", {0, -1}, {0, 0}},
                      WindCase{"above the funnel", {0, 41}, {0, 0}}));

}  // namespace
