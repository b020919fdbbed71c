#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/game/MaterialTestKit.h"

namespace material_test {
namespace {

using MaterialBlocksTest = MaterialWorld;

// Debris thrown since the holder had `before` children.
size_t DebrisSince(PoolManager* pools, size_t before) {
    return pools->breakPartHolder()->childCount() - before;
}

struct CrackCase {
    const char* kind;
    const char* sprite;  // shown once cracked; the kind's own when it keeps its look
    const char* sounds;
};

// A hit of 30 % of full health, on the block's first frame done: the classes with a cracked
// sprite swap to it, the others keep their look, and each makes its own noise.
TEST_F(MaterialBlocksTest, CrackShowsTheClassSpriteAndTheHitSoundsAsTheMaterialDoes) {
    const CrackCase cases[] = {
        {"BrickWall", "crackedBrickWall", "BricksBrokenHit"},
        {"BrickBlock", "crackedBrickBlock", "BricksBrokenHit"},
        {"StoneWall", "crackedStoneWall", ""},
        {"ConcretePillar", "crackedConcretePillar", ""},
        {"WoodenTable", "crackedWoodenTable", ""},
        {"WoodenChairs", "crackedWoodenChairs", ""},
        {"WoodenBed", "crackedWoodenBed", ""},
        {"WoodenDoor", "crackedWoodenDoor", "WoodFalling"},
        {"TV", "crackedTV", ""},
        {"Can", "crackedCan", ""},
        {"GreenContainer", "crackedGreenContainer", "SteelHit"},
        {"PurpleContainer", "crackedPurpleContainer", "SteelHit"},
        {"WoodenCabinet3", "crackedWoodenCabinet3", "WoodFalling"},
        {"Glass", "Glass", "GlassBrokenHit"},
        {"Bottle4", "Bottle4", "GlassBrokenHit"},
        {"WoodenWall", "WoodenWall", "WoodFalling"},
        {"WoodenPoles", "WoodenPoles", "WoodFalling"},
        {"WoodenBox", "WoodenBox", "WoodFalling"},
        {"RedIronPillar", "RedIronPillar", "SteelHit"},
        {"Oven", "Oven", ""},
        {"WashingMachine", "WashingMachine", ""},
        {"Refrigerator", "Refrigerator", ""},
        {"FilingCabinet", "FilingCabinet", ""},
        {"ClothesBasket", "ClothesBasket", ""},
        {"WallPaintings", "WallPaintings", ""},
        {"FlowerVase2", "FlowerVase2", ""},
        {"CactusPots3", "CactusPots3", ""},
        {"Gas", "Gas", ""},
        {"Petro", "Petro", ""},
    };
    std::vector<BlockBase*> blocks;
    float x = 0;
    for (const CrackCase& c : cases) blocks.push_back(Place(c.kind, {x += 30, 50}));
    engine::LogCapture log;
    Seconds(0.1f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << "every class finds what it looks for";
    for (size_t i = 0; i < std::size(cases); ++i) {
        const CrackCase& c = cases[i];
        SCOPED_TRACE(c.kind);
        BlockBase* block = blocks[i];
        ASSERT_NE(block, nullptr);
        block->Damage(block->maxHealth * 0.3f);
        EXPECT_TRUE(block->isCracked);
        EXPECT_FALSE(block->isBroken);
        EXPECT_EQ(SpriteName(block), c.sprite);
        EXPECT_EQ(Sounds(block), c.sounds);
    }
}

TEST_F(MaterialBlocksTest, JustShortOfSeventyPercentNothingChanges) {
    for (const char* kind : {"BrickWall", "Glass", "TV"}) {
        SCOPED_TRACE(kind);
        BlockBase* block = Place(kind, {0, 50});
        Seconds(0.1f);
        block->Damage(block->maxHealth * 0.29f);
        EXPECT_FALSE(block->isCracked);
        EXPECT_EQ(SpriteName(block), kind);
        EXPECT_EQ(Sounds(block), "");
        engine::GameObject::Destroy(block->gameObject());
    }
}

// Every stair shows the one cracked sprite its class found first, whatever its length.
TEST_F(MaterialBlocksTest, StairsOfEveryLengthShareOneCrackedSprite) {
    std::vector<BlockBase*> stairs;
    float x = 0;
    for (const char* kind : {"WoodenStairLong", "WoodenStairShort", "WoodenStairNormal"})
        stairs.push_back(Place(kind, {x += 30, 50}));
    Seconds(0.1f);
    for (BlockBase* stair : stairs) stair->Damage(50);
    const std::string shown = SpriteName(stairs[0]);
    EXPECT_TRUE(shown.starts_with("crackedWoodenStair")) << shown;
    for (BlockBase* stair : stairs) EXPECT_EQ(SpriteName(stair), shown);
}

// Furniture built on the plain wooden base searches for its cracked sprite but keeps none,
// so it cracks without changing its look; a cabinet keeps its own.
TEST_F(MaterialBlocksTest, PlainWoodenFurnitureCracksWithoutChangingItsLook) {
    BlockBase* plain = Place("WoodenCabinet1", {0, 50}, "WoodenObject");
    BlockBase* cabinet = Place("WoodenCabinet1", {30, 50});
    Seconds(0.1f);
    for (BlockBase* block : {plain, cabinet}) block->Damage(40);
    EXPECT_TRUE(plain->isCracked);
    EXPECT_EQ(SpriteName(plain), "WoodenCabinet1");
    EXPECT_EQ(Sounds(plain), "") << "the plain base makes no sound";
    EXPECT_EQ(SpriteName(cabinet), "crackedWoodenCabinet1");
}

struct SoundThreshold {
    const char* kind;
    float threshold;  // a hit must be harder than this to be heard
    const char* sound;
};

TEST_F(MaterialBlocksTest, HitsAreHeardOnlyWhenHarderThanTheMaterialThreshold) {
    const SoundThreshold cases[] = {
        {"WoodenDoor", 3, "WoodFalling"},       {"WoodenCabinet1", 3, "WoodFalling"},
        {"WoodenWall", 7, "WoodFalling"},       {"WoodenPoles", 7, "WoodFalling"},
        {"TurquoiseContainer", 20, "SteelHit"}, {"GrayIronPillar", 20, "SteelHit"},
        {"SteelBlock", 20, "SteelHit"},
    };
    float x = 0;
    for (const SoundThreshold& c : cases) {
        SCOPED_TRACE(c.kind);
        BlockBase* block = Place(c.kind, {x += 30, 50});
        Seconds(0.05f);
        block->Damage(c.threshold);
        EXPECT_EQ(Sounds(block), "");
        block->Damage(c.threshold + 0.5f);
        EXPECT_EQ(Sounds(block), c.sound);
    }
}

TEST_F(MaterialBlocksTest, SteelRingsEitherWayAsOften) {
    BlockBase* steel = Place("SteelBlock", {0, 50});
    constexpr int kHits = 400;
    for (int i = 0; i < kHits; ++i) steel->Damage(25);
    const auto& heard = dynamic_cast<SoundLog*>(steel)->heard;
    ASSERT_EQ(heard.size(), size_t(kHits));
    long first = std::count(heard.begin(), heard.end(), audioEnum::SteelHit1);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), audioEnum::SteelHit2), kHits - first);
    EXPECT_NEAR(first / double(kHits), 0.5, 0.08);
}

struct BreakCase {
    const char* kind;
    bool stays;          // still there at 0 health
    size_t debris;       // pieces thrown
    const char* sounds;  // from the one hit that breaks it
};

// One hit of its full health on each block, on its first frame done.
TEST_F(MaterialBlocksTest, OneFullHitBreaksEachBlockAsItsMaterialBreaks) {
    const BreakCase cases[] = {
        {"Glass", false, 4, "GlassBrokenHit"},
        {"TemperedGlass", false, 4, "GlassBrokenHit"},
        {"Bottle1", false, 1, "GlassBrokenHit"},
        {"BrickWall", false, 4, "BricksBrokenHit"},
        {"StoneWall", false, 4, ""},
        {"WoodenWall", false, 3, "WoodFalling"},
        {"Oven", false, 2, ""},
        {"RedIronPillar", false, 0, "SteelHit"},
        {"TV", true, 0, ""},
        {"Petro", false, 0, "OilExplode"},
        {"Gas", false, 1, "OilExplode"},
    };
    std::vector<BlockBase*> blocks;
    float x = 0;
    for (const BreakCase& c : cases) blocks.push_back(Place(c.kind, {x += 30, 50}));
    Seconds(0.1f);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const BreakCase& c = cases[i];
        SCOPED_TRACE(c.kind);
        BlockBase* block = blocks[i];
        size_t before = pools->breakPartHolder()->childCount();
        block->Damage(block->maxHealth);
        EXPECT_EQ(block->health(), 0);
        EXPECT_TRUE(block->isBroken);
        EXPECT_EQ(block->gameObject()->activeSelf(), c.stays);
        EXPECT_EQ(DebrisSince(pools, before), c.debris);
        EXPECT_EQ(Sounds(block), c.sounds);
        Seconds(0.1f);  // apart in time, so the debris limiter stays out of it
    }
}

TEST_F(MaterialBlocksTest, BrokenTelevisionStaysCrackedAndTakesNoMoreDamage) {
    BlockBase* tv = Place("TV", {0, 50});
    Seconds(0.1f);
    tv->Damage(tv->maxHealth * 0.5f);
    tv->Damage(tv->maxHealth);
    ASSERT_TRUE(tv->isBroken);
    EXPECT_TRUE(tv->gameObject()->activeSelf());
    EXPECT_EQ(SpriteName(tv), "crackedTV");
    tv->Damage(10);
    tv->IDamageByFire(20);
    EXPECT_EQ(tv->health(), 0);
    EXPECT_TRUE(tv->gameObject()->activeSelf());
}

TEST_F(MaterialBlocksTest, SteelBlockOutlastsHitsBlastsAndFire) {
    BlockBase* steel = Place("SteelBlock", {0, 50});
    Seconds(0.1f);
    const float full = steel->health();
    steel->Damage(1e6f);
    steel->IDamageByFire(1e6f);
    steel->IStartBurn();
    Seconds(10);  // three fire ticks or so
    EXPECT_EQ(steel->health(), full);
    EXPECT_FALSE(steel->isBroken);
    EXPECT_TRUE(steel->gameObject()->activeSelf());
    EXPECT_TRUE(steel->IsCantBrokenSteel()) << "the vines skill passes it by";
    EXPECT_FALSE(Place("RedIronPillar", {30, 50})->IsCantBrokenSteel());
}

// One fire tick of 20 each: wood loses it, steel nothing, and a bottle or can takes 90 % to
// 150 % of its full health, so that most blow up at once and the rest are left with at most a
// tenth of their health.
TEST_F(MaterialBlocksTest, FireHarmsWoodSparesSteelAndSetsOffFuel) {
    struct FireCase {
        const char* kind;
        float healthAfter;  // below 0: the fuel rule
    };
    const FireCase cases[] = {{"WoodenWall", 70},   {"WoodenCabinet1", 80},
                              {"SteelBlock", 1000}, {"RedIronPillar", 400},
                              {"Gas", -1},          {"Petro", -1}};
    for (const FireCase& c : cases) {
        SCOPED_TRACE(c.kind);
        if (c.healthAfter >= 0) {
            BlockBase* block = Place(c.kind, {0, 50});
            block->IDamageByFire(20);
            EXPECT_EQ(block->health(), c.healthAfter);
            engine::GameObject::Destroy(block->gameObject());
            continue;
        }
        constexpr int kBottles = 90;
        int blown = 0;
        for (int i = 0; i < kBottles; ++i) {
            // Far apart, so that no blast reaches the next one.
            BlockBase* fuel = Place(c.kind, {20.0f * i, 50});
            fuel->IDamageByFire(20);
            blown += fuel->isBroken;
            if (!fuel->isBroken) {
                EXPECT_LE(fuel->health(), fuel->maxHealth * 0.1f + 1e-3f);
            }
        }
        EXPECT_NEAR(blown / double(kBottles), 5.0 / 6, 0.1);
        Seconds(0.05f);
    }
}

TEST_F(MaterialBlocksTest, BurningWoodTakesItsFireTicksUntilItBreaks) {
    BlockBase* wall = Place("WoodenWall", {0, 50});
    Seconds(0.1f);
    wall->IStartBurn();
    Seconds(0.05f);
    EXPECT_EQ(wall->health(), 70) << "the first tick comes at once";
    Seconds(3.2f);
    EXPECT_EQ(wall->health(), 50) << "the next one three seconds later";
    Seconds(10);
    EXPECT_TRUE(wall->isBroken) << "90 health lasts five ticks";
    EXPECT_FALSE(wall->gameObject()->activeSelf());
}

}  // namespace
}  // namespace material_test
