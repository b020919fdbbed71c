/*
 * Checks the sprite lists ReadFileHelper hands out, comparing the crack sheets by name since the
 * lists hold sprite pointers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "game/frame/ReadFileHelper.h"
#include "tests/game/WorldTestKit.h"

namespace {

// Keeps the order and any duplicates, so one comparison checks both sequence and count.
std::vector<std::string> Names(const ReadFileHelper::SpriteList& sprites) {
    std::vector<std::string> names;
    for (const engine::Sprite* s : sprites) names.push_back(s->name());
    return names;
}

TEST(ReadFileHelperTest, CrackSheetsFollowTheTrucksInOrder) {
    world_test::WorldAssets::Use();
    ReadFileHelper::SpriteList first = ReadFileHelper::ReadCracksTextureCollection();
    EXPECT_EQ(Names(first), (std::vector<std::string>{"GreenTruckBody", "PurpleTruckBody",
                                                      "crackedTurquoiseContainer"}));
    first.clear();  // the caller's own copy
    // Emptying the first list must leave the next read at its full three sheets.
    EXPECT_EQ(ReadFileHelper::ReadCracksTextureCollection().size(), 3u);
    EXPECT_TRUE(ReadFileHelper::ReadDecoratedTexture().empty());
}

}  // namespace
