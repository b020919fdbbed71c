/*
 * Pins down the tables that DataBlock keys by block kind: template paths, sprite names, debris
 * lists, fire flags, vine sizes and the set of kinds that throw dirt. Having no entry is a
 * meaningful answer in these tables, so the tests ask Has or contains where a kind must be
 * missing, and use at(), which throws on a missing key, where it must be present. The tests only
 * read, so they need no scene and no particular order. The last one crosses over to PrefabConfig
 * to check that debris named in one place can be found in the other.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/frame/PrefabConfig.h"
#include "game/world/DataBlock.h"

namespace {

using List = std::vector<PrefabsBuildingName>;
using enum PrefabsBuildingName;

// Looks up with find because operator[] would insert the missing key, and so does not compile on a
// const table.
template <class Map>
bool Has(const Map& table, NodeID id) {
    return table.find(id) != table.end();
}

TEST(DataBlockTest, EveryKindButNoneHasItsTemplatePath) {
    const auto& paths = DataBlock::blocksPrefabsPath();
    // The exact count makes an added or dropped kind fail here, although only three paths are
    // compared below.
    EXPECT_EQ(paths.size(), 87u);
    EXPECT_FALSE(Has(paths, NodeID::None));
    EXPECT_EQ(paths.at(NodeID::BrickWall), "Blocks/BrickWall");
    EXPECT_EQ(paths.at(NodeID::ElectrictTower), "Blocks/ElectrictTower");
    EXPECT_EQ(paths.at(NodeID::WallDashboard), "Blocks/WallDashboard");
}

TEST(DataBlockTest, SpriteNamesFollowTheKindName) {
    const auto& normal = DataBlock::buildingNormalSpriteName();
    const auto& cracked = DataBlock::buildingCrackedSpriteName();
    EXPECT_EQ(normal.at(NodeID::BrickWall), "BrickWall");
    EXPECT_EQ(cracked.at(NodeID::BrickWall), "crackedBrickWall");
    EXPECT_EQ(cracked.at(NodeID::TurquoiseContainer), "crackedTurquoiseContainer");
    // A container has a cracked sprite but no normal one; glass has only the normal one.
    EXPECT_FALSE(Has(normal, NodeID::TurquoiseContainer));
    EXPECT_FALSE(Has(cracked, NodeID::Glass));
    EXPECT_FALSE(Has(normal, NodeID::RedPickupTruck));
}

TEST(DataBlockTest, AppliancesPotsAndVasesNameTheSameFakeDebrisInBothLists) {
    const auto& parts = DataBlock::partsNameInPool();
    const auto& fake = DataBlock::fakePartsNameInPool();
    // The parentheses around the braced list keep its commas from being read by the preprocessor
    // as further macro arguments.
    EXPECT_EQ(parts.at(NodeID::WashingMachine),
              (List{WashingMachineFakePart1, WashingMachineFakePart2}));
    // Equality alone is not all this asks: at() throws if either table lacks the kind, so each one
    // must be entered in both.
    for (NodeID id : {NodeID::WashingMachine, NodeID::Oven, NodeID::Refrigerator,
                      NodeID::WallPaintings, NodeID::FilingCabinet, NodeID::CactusPots2,
                      NodeID::FlowerBasket, NodeID::ClothesBasket, NodeID::FlowerVase3})
        EXPECT_EQ(parts.at(id), fake.at(id)) << EnumName(id);
    EXPECT_EQ(fake.at(NodeID::CactusPots3), (List{CactusPotsFakePart1}));
}

TEST(DataBlockTest, StairsShareOneDebrisListWithoutASecond) {
    const auto& parts = DataBlock::partsNameInPool();
    for (NodeID id :
         {NodeID::WoodenStairShort, NodeID::WoodenStairNormal, NodeID::WoodenStairLong}) {
        // Vector equality also compares order, so all three lengths must name the same two pieces
        // in the same sequence.
        EXPECT_EQ(parts.at(id), (List{WoodenStairPart1, WoodenStairPart2})) << EnumName(id);
        EXPECT_FALSE(Has(DataBlock::fakePartsNameInPool(), id)) << EnumName(id);
    }
}

TEST(DataBlockTest, ContainersAndElectricKindsHaveOnlyTheSecondList) {
    const auto& fake = DataBlock::fakePartsNameInPool();
    EXPECT_EQ(fake.at(NodeID::GreenContainer),
              (List{GreenContainerFakePart1, GreenContainerFakePart2, GreenContainerFakePart3,
                    GreenContainerFakePart4}));
    EXPECT_EQ(fake.at(NodeID::TechnocomCompute), (List{SenselessFakePart1, SenselessFakePart2}));
    EXPECT_EQ(fake.at(NodeID::TeslaEmit), (List{SenselessFakePart1}));
    // Has would be true for a kind entered with an empty list, so this demands that there is no
    // entry at all.
    for (NodeID id : {NodeID::TurquoiseContainer, NodeID::PurpleContainer, NodeID::AirConditioner,
                      NodeID::WallDashboard})
        EXPECT_FALSE(Has(DataBlock::partsNameInPool(), id)) << EnumName(id);
}

TEST(DataBlockTest, VehiclesAndTheirPartsHaveATemplateAndNothingElse) {
    std::vector<NodeID> vehicles = {NodeID::TurquoiseSedan, NodeID::YellowSedan};
    // The two ranges add 7 and 8 kinds to the two sedans, 17 entries in all. They rest on the
    // numeric values of NodeID, so renumbering the enum would make this test look at other kinds
    // without a compile error.
    for (int v = 42; v <= 48; ++v) vehicles.push_back(static_cast<NodeID>(v));
    for (int v = 69; v <= 76; ++v) vehicles.push_back(static_cast<NodeID>(v));
    for (NodeID id : vehicles) {
        EXPECT_TRUE(Has(DataBlock::blocksPrefabsPath(), id)) << EnumName(id);
        EXPECT_FALSE(Has(DataBlock::buildingNormalSpriteName(), id)) << EnumName(id);
        EXPECT_FALSE(Has(DataBlock::buildingCrackedSpriteName(), id)) << EnumName(id);
        EXPECT_FALSE(Has(DataBlock::partsNameInPool(), id)) << EnumName(id);
        EXPECT_FALSE(Has(DataBlock::fakePartsNameInPool(), id)) << EnumName(id);
        EXPECT_FALSE(DataBlock::BlocksCreateDirtEffectWhenDead().contains(id)) << EnumName(id);
        EXPECT_FALSE(Has(DataBlock::vinesSizeInBlock(), id)) << EnumName(id);
    }
}

TEST(DataBlockTest, FireFlagIsAnEntryOnlyWhereTabled) {
    const auto& fire = DataBlock::blockCanSpearFire();
    // A stored false is not the same as no entry: None and StoneWall are in the table with false,
    // while at() would throw for a kind that has no flag.
    EXPECT_EQ(fire.at(NodeID::None), false);
    EXPECT_EQ(fire.at(NodeID::BrickWall), true);
    EXPECT_EQ(fire.at(NodeID::StoneWall), false);
    EXPECT_EQ(fire.at(NodeID::PoliceCar), true);
    EXPECT_EQ(fire.at(NodeID::PurpleContainer), true);
    // 69-87 keep the flag their template gives.
    for (int v = 69; v <= 87; ++v) EXPECT_FALSE(Has(fire, static_cast<NodeID>(v))) << v;
    // The 87 kinds with a template path and None make 88; without the 19 kinds from 69 to 87, that
    // leaves 69.
    EXPECT_EQ(fire.size(), 69u);
}

TEST(DataBlockTest, NoneHasAFireFlagAndNothingElse) {
    EXPECT_FALSE(Has(DataBlock::blocksPrefabsPath(), NodeID::None));
    EXPECT_FALSE(Has(DataBlock::buildingNormalSpriteName(), NodeID::None));
    EXPECT_FALSE(Has(DataBlock::partsNameInPool(), NodeID::None));
    EXPECT_FALSE(Has(DataBlock::vinesSizeInBlock(), NodeID::None));
    EXPECT_TRUE(Has(DataBlock::blockCanSpearFire(), NodeID::None));
}

TEST(DataBlockTest, OnlyMasonryAndWoodenWallsThrowDirtAtABrokenJoint) {
    // Comparing whole sets fails on an extra kind as well as on a missing one; the order written
    // here does not matter.
    EXPECT_EQ(DataBlock::BlocksCreateDirtEffectWhenDead(),
              (std::set<NodeID>{NodeID::BrickWall, NodeID::StoneWall, NodeID::WoodenWall,
                                NodeID::BrickBlock}));
}

TEST(DataBlockTest, VineSizes) {
    const auto& vines = DataBlock::vinesSizeInBlock();
    EXPECT_EQ(vines.at(NodeID::BrickWall).size, (engine::Vec2{0.64f, 4}));
    EXPECT_EQ(vines.at(NodeID::WoodenCabinet3).size, (engine::Vec2{5.3f, 6.45f}));
    EXPECT_EQ(vines.at(NodeID::GreenContainer).size, (engine::Vec2{14.6f, 6.8f}));
    EXPECT_EQ(vines.at(NodeID::WallDashboard).size, (engine::Vec2{2, 1.7f}));
    EXPECT_FALSE(Has(vines, NodeID::TV));
    EXPECT_FALSE(Has(vines, NodeID::WoodenStairLong));
    // Covers every entry, not just the four sizes above, so an offset given to a single kind fails
    // here and the message names that kind.
    for (const auto& [id, info] : vines) EXPECT_EQ(info.localPos, (engine::Vec2{})) << EnumName(id);
}

TEST(DataBlockTest, EveryDebrisNamedHasATemplatePath) {
    const auto& paths = PrefabConfig::PrefabPartsBuildingPath();
    // Walks both tables through their addresses, so neither map is copied; the two must keep the
    // same type for this braced list to compile.
    for (const auto* table : {&DataBlock::partsNameInPool(), &DataBlock::fakePartsNameInPool()})
        for (const auto& [id, list] : *table) {
            // An empty list would pass the loop below without a single check, so it is ruled out
            // first.
            EXPECT_FALSE(list.empty()) << EnumName(id);
            for (PrefabsBuildingName part : list)
                EXPECT_TRUE(paths.contains(part)) << EnumName(id) << " " << EnumName(part);
        }
}

}  // namespace
