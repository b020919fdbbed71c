/*
 * Pins the prefab enumerations to their names, their numeric values and the template paths in
 * PrefabConfig. Each test passes one path map and a list of hand-picked values to a shared helper,
 * which checks those exactly and then runs over the whole enumeration for the general rules.
 * Inserting, removing or reordering an enumerator shifts the values after it and shows up here.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/frame/PrefabConfig.h"

namespace {

// One expected row of an enumeration. The value is a plain number, so that the test fixes the
// number itself and not merely the enumerator's name.
struct Spot {
    int value;
    const char* name;
    const char* path;  // nullptr: the value names no template
};

// Name <-> value <-> path for a few values of one enumeration, and the round trip of all.
template <class E>
void ExpectNamesAndPaths(const std::map<E, std::string>& paths, const std::vector<Spot>& spots) {
    for (const Spot& s : spots) {
        auto value = static_cast<E>(s.value);
        EXPECT_EQ(EnumName(value), s.name) << s.value;
        EXPECT_EQ(ParseEnum<E>(s.name), value) << s.name;
        auto it = paths.find(value);
        if (s.path) {
            // Fatal because the next line dereferences the iterator. It leaves this helper at
            // once, so the remaining spots and the round trip are skipped.
            ASSERT_NE(it, paths.end()) << s.name;
            EXPECT_EQ(it->second, s.path);
        } else {
            EXPECT_EQ(it, paths.end()) << s.name;
        }
    }
    // Casting each index below the count relies on the values running from 0 without gaps; a gap
    // would show as an empty name.
    for (size_t i = 0; i < EnumCount<E>(); ++i) {
        auto value = static_cast<E>(i);
        ASSERT_FALSE(EnumName(value).empty()) << i;
        EXPECT_EQ(ParseEnum<E>(EnumName(value)), value) << EnumName(value);
        if (auto it = paths.find(value); it != paths.end()) {
            // The path must end in the enumerator's name as a whole file name. For Worm the suffix
            // is "/Worm", which "Object/Worm" has; without the slash a longer name that merely
            // ends in Worm would pass too.
            std::string suffix = "/";
            suffix += EnumName(value);
            EXPECT_TRUE(it->second.ends_with(suffix)) << it->second;
        }
    }
}

TEST(PrefabConfigTest, EnumerationsHaveTheirFullLength) {
    EXPECT_EQ(EnumCount<PrefabsSkillName>(), 39u);
    EXPECT_EQ(EnumCount<PrefabsExplodeEffectName>(), 19u);
    EXPECT_EQ(EnumCount<PrefabsBuildingEffectName>(), 8u);
    EXPECT_EQ(EnumCount<PrefabsBuildingName>(), 109u);
    EXPECT_EQ(PrefabConfig::PrefabSkillPath().size(), 39u);
    // One fewer than the 19 enumerators, because randomExplode has no template of its own. The
    // other three maps have a path for each value.
    EXPECT_EQ(PrefabConfig::PrefabExplodeEffectPath().size(), 18u);
    EXPECT_EQ(PrefabConfig::PrefabBuildingEffectPath().size(), 8u);
    EXPECT_EQ(PrefabConfig::PrefabPartsBuildingPath().size(), 109u);
}

TEST(PrefabConfigTest, SkillTemplates) {
    ExpectNamesAndPaths(
        PrefabConfig::PrefabSkillPath(),
        {{0, "ClusterBomb", "Object/ClusterBomb"},
         {9, "GBU_57Bomb", "Object/GBU_57Bomb"},
         {13, "LavaBlockHitEffect", "Effects/LavaBlockHitEffect"},
         {14, "ThunderEffect", "Effects/ThunderEffect"},
         {15, "Worm", "Object/Worm"},
         {18, "BlackHoleSuck", "Effects/BlackHoleSuck"},
         {25, "BlackHoleExplodeEffect", "Effects/BlackHoleExplodeEffect"},
         {27, "MeteoriteBlockChildrenExplodeEffect", "Effects/MeteoriteBlockChildrenExplodeEffect"},
         {28, "a10Warthog", "Object/a10Warthog"},
         {38, "K300PBastionLid", "Object/K300PBastionLid"}});
}

TEST(PrefabConfigTest, ExplodeEffectTemplates) {
    ExpectNamesAndPaths(PrefabConfig::PrefabExplodeEffectPath(),
                        {{0, "randomExplode", nullptr},
                         {1, "RandomExplode1", "Effects/RandomExplode1"},
                         {9, "RandomExplode9", "Effects/RandomExplode9"},
                         {12, "PetroDetructionEffect", "Effects/PetroDetructionEffect"},
                         {18, "HumanBloodEffect", "Effects/HumanBloodEffect"}});
}

TEST(PrefabConfigTest, BuildingEffectTemplates) {
    ExpectNamesAndPaths(PrefabConfig::PrefabBuildingEffectPath(),
                        {{0, "DirtFromBuildingBreak1", "Effects/DirtFromBuildingBreak1"},
                         {4, "DirtByBulletHitBuilding", "Effects/DirtByBulletHitBuilding"},
                         {7, "VinesEffect", "Effects/VinesEffect"}});
}

TEST(PrefabConfigTest, DebrisTemplatesSitInTheFolderOfTheirRange) {
    // The spots sit on both sides of each change of folder: 41 and 42, 50 and 51, 88 and 89. Value
    // 72 is the odd one, a single BrokenParts entry between two stretches of BrokenParts3, so 71,
    // 72 and 73 are all listed.
    ExpectNamesAndPaths(
        PrefabConfig::PrefabPartsBuildingPath(),
        {{0, "BrickFakePart1", "BuildingObject/BrokenParts/BrickFakePart1"},
         {4, "BrickPart2", "BuildingObject/BrokenParts/BrickPart2"},
         {31, "WoodenTablePart1", "BuildingObject/BrokenParts/WoodenTablePart1"},
         {41, "WoodenStairPart2", "BuildingObject/BrokenParts/WoodenStairPart2"},
         {42, "Bottle1Part1", "BuildingObject/BrokenParts2/Bottle1Part1"},
         {50, "Bottle9Part1", "BuildingObject/BrokenParts2/Bottle9Part1"},
         {51, "WoodenCabinet1Part1", "BuildingObject/BrokenParts3/WoodenCabinet1Part1"},
         {71, "WoodenCabinet7Part3", "BuildingObject/BrokenParts3/WoodenCabinet7Part3"},
         {72, "GasPart1", "BuildingObject/BrokenParts/GasPart1"},
         {73, "WashingMachineFakePart1", "BuildingObject/BrokenParts3/WashingMachineFakePart1"},
         {88, "FlowerVaseFakePart1", "BuildingObject/BrokenParts3/FlowerVaseFakePart1"},
         {89, "TurquoiseContainerFakePart1",
          "BuildingObject/BrokenParts4/TurquoiseContainerFakePart1"},
         {106, "PurpleContainerFakePart6", "BuildingObject/BrokenParts4/PurpleContainerFakePart6"},
         {108, "SenselessFakePart2", "BuildingObject/BrokenParts4/SenselessFakePart2"}});
}

TEST(PrefabConfigTest, OutOfRangeValuesHaveNoNameOrPath) {
    // The last valid value is 108, so 109 is the first one past the end, and -1 covers the lower
    // side. Both give an empty name instead of reading outside the table.
    EXPECT_EQ(EnumName(static_cast<PrefabsBuildingName>(109)), "");
    EXPECT_EQ(EnumName(static_cast<PrefabsSkillName>(-1)), "");
    EXPECT_FALSE(
        PrefabConfig::PrefabPartsBuildingPath().contains(static_cast<PrefabsBuildingName>(109)));
}

}  // namespace
