/*
 * Feeds rows of blocks through MapLoadLimits and checks how many it admits and what it reports.
 * Each case sets a number of records and their spacing, which decides whether the total limit or
 * the limit per spot applies.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/maps/MapLoadLimits.h"

namespace {

JsonBlock At(float x, float y) {
    JsonBlock b;
    b.pos = {x, y};
    return b;
}

struct LimitCase {
    const char* name;
    int records;
    float spacing;  // between neighbours along x; 0 piles them on one spot
    size_t admitted;
    const char* logged;  // empty: nothing
};

class MapLoadLimitsTest : public ::testing::TestWithParam<LimitCase> {};

TEST_P(MapLoadLimitsTest, KeepsTheFirstBlocksWithinTheLimitsAndSaysHowManyWentMissing) {
    const LimitCase& c = GetParam();
    engine::LogCapture log;
    MapLoadLimits limits("map.json");
    size_t admitted = 0;
    // Block i stands at x = i * spacing. With 12 records 0.04 apart, x runs from 0 to 0.44, all in
    // one cell, so 8 are admitted and 4 refused.
    for (int i = 0; i < c.records; ++i) admitted += limits.Admit(At(i * c.spacing, -25));
    // Called after the last Admit, so that the report covers the full number left out.
    limits.Report();
    EXPECT_EQ(admitted, c.admitted);
    if (std::string(c.logged).empty())
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    else
        EXPECT_TRUE(log.Contains(c.logged, engine::LogLevel::Error));
}

INSTANTIATE_TEST_SUITE_P(
    Maps, MapLoadLimitsTest,
    ::testing::Values(
        LimitCase{"spread", 5000, 1, 5000, ""},
        LimitCase{"too_many", 5003, 1, 5000, "map.json: 3 blocks past the first 5000 left out"},
        LimitCase{"piled", 10, 0, 8, "map.json: 2 blocks left out where more than 8 were piled"},
        // Within one spot's cell counts as the same spot; the next cell is another.
        LimitCase{"close_but_apart", 16, 0.5f, 16, ""},
        LimitCase{"within_a_cell", 12, 0.04f, 8, "4 blocks left out"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
