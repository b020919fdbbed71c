/*
 * Pins the names and numbers of NodeID, which saved maps depend on. One test fixes chosen pairs in
 * both directions, one walks the whole range, and one checks that parsing accepts no near misses.
 */
#include <gtest/gtest.h>

#include "game/world/NodeID.h"

namespace {

struct NodeCase {
    int value;
    const char* name;
};

class NodeIDNumberTest : public ::testing::TestWithParam<NodeCase> {};

// Map files store these names and numbers: neither may move.
TEST_P(NodeIDNumberTest, NameAndNumberAreFixed) {
    auto [value, name] = GetParam();
    EXPECT_EQ(EnumName(static_cast<NodeID>(value)), name);
    EXPECT_EQ(ParseEnum<NodeID>(name), static_cast<NodeID>(value));
}

// Taking both ends of a numbered run exposes an insertion inside it: Bottle1 to Bottle9 must fill
// 26 to 34, and WoodenCabinet1 to WoodenCabinet7 must fill 35 to 41.
INSTANTIATE_TEST_SUITE_P(
    Spots, NodeIDNumberTest,
    ::testing::Values(NodeCase{0, "None"}, NodeCase{1, "BrickWall"}, NodeCase{9, "TemperedGlass"},
                      NodeCase{25, "WoodenStairLong"}, NodeCase{26, "Bottle1"},
                      NodeCase{34, "Bottle9"}, NodeCase{35, "WoodenCabinet1"},
                      NodeCase{41, "WoodenCabinet7"}, NodeCase{42, "RedPickupTruck"},
                      NodeCase{49, "Gas"}, NodeCase{60, "FlowerVase1"}, NodeCase{63, "FlowerVase4"},
                      NodeCase{64, "TurquoiseSedan"}, NodeCase{68, "PurpleContainer"},
                      NodeCase{69, "MagnifyingGlass"}, NodeCase{81, "ElectrictTower"},
                      NodeCase{87, "WallDashboard"}));

TEST(NodeIDTest, EveryOneOfTheEightyEightKindsRoundTrips) {
    // The kinds are numbered 0 to 87 without gaps, so a new one needs this count and the loop
    // limit raised.
    ASSERT_EQ(EnumCount<NodeID>(), 88u);
    for (int v = 0; v < 88; ++v) {
        auto id = static_cast<NodeID>(v);
        ASSERT_FALSE(EnumName(id).empty()) << v;
        EXPECT_EQ(ParseEnum<NodeID>(EnumName(id)), id) << EnumName(id);
    }
}

TEST(NodeIDTest, ParseIsExactAndCaseSensitive) {
    // "ElectricTower" is rejected because the stored name is "ElectrictTower"; correcting the
    // spelling would break the lookup.
    for (const char* bad : {"brickwall", "BRICKWALL", "BrickWall ", " BrickWall", "Brick Wall",
                            "Unknown", "", "1", "ElectricTower"})
        EXPECT_FALSE(ParseEnum<NodeID>(bad).has_value()) << '"' << bad << '"';
}

}  // namespace
