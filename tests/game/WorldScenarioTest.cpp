/*
 * Checks building blocks on running physics: a welded stack losing its foot, damage from a
 * landing, fire and vines with the display switches off, and the counts of pooled objects. Blocks
 * are placed under an inactive map object and start together when it is activated, so joints have
 * to be set up before that. After simulated time has run, results are read from the blocks
 * themselves or from the JSON that StateDump builds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/frame/PoolDumpSection.h"
#include "game/frame/StateDump.h"
#include "engine/render/ParticleSystem.h"
#include "game/world/BrockenPart.h"
#include "game/world/WorldDumpSections.h"
#include "tests/game/WorldTestKit.h"

namespace world_test {
namespace {

// A small welded town on real physics: a column of bricks over a fragile top, and loose
// bricks on the ground, built the way the map loader builds a map.
class WorldScenarioTest : public WorldTest {
protected:
    void SetUp() override {
        // The sections are added before a test can call Dump, because the tests look up keys such
        // as joints, blocks and pools in its result.
        AddWorldDumpSections();
        AddPoolDumpSection();
        Ground();
        map = GameObject::Create("map");
        // While the map is inactive, blocks can be placed and welded one by one without falling or
        // colliding.
        map->SetActive(false);
    }
    // Welds `block` to `below`, or to the world without one.
    static void Weld(BlockBase* block, BlockBase* below) {
        if (below)
            block->gameObject()->GetComponent<engine::FixedJoint2D>()->SetConnectedBody(
                below->gameObject()->GetComponent<engine::Rigidbody2D>());
    }
    // Returns the blocks from the bottom up. Centres at 2, 6 and 10 make bricks 4 units tall meet
    // edge to edge, with the foot on the ground at 0. Each block is welded to the one placed just
    // before it, and the first one to the world.
    std::vector<BlockBase*> Column(const std::string& bottom, const std::string& above, int height,
                                   float x) {
        std::vector<BlockBase*> blocks;
        for (int i = 0; i < height; ++i) {
            blocks.push_back(Place(i == 0 ? bottom : above, {x, 2 + 4.0f * i}, map));
            Weld(blocks.back(), i ? blocks[i - 1] : nullptr);
        }
        return blocks;
    }
    nlohmann::ordered_json Dump() { return StateDump::Build(); }

    GameObject* map = nullptr;
};

TEST_F(WorldScenarioTest, WeldedColumnStandsUntilItsFootGoesThenFallsAndBreaks) {
    std::vector<BlockBase*> column = Column("Blocks/BrickWall", "Blocks/FragileBrickWall", 3, 0);
    map->SetActive(true);
    Seconds(3);
    for (BlockBase* b : column) {
        EXPECT_TRUE(b->gameObject()->activeSelf());
        EXPECT_GT(b->health(), b->maxHealth * 0.9f) << "standing still costs next to nothing";
    }
    // There is one weld per block, the foot's weld to the world included.
    EXPECT_EQ(Dump()["joints"]["intact"], 3);

    // Damage equal to the remaining health is just enough to break the foot, and the block is
    // switched off within the call, before another frame runs.
    column[0]->Damage(column[0]->health());
    EXPECT_FALSE(column[0]->gameObject()->activeSelf());
    float topBefore = column[2]->gameObject()->position().y;
    // Free fall for 0.3 s covers about 0.44 units, comfortably more than the 0.2 asked for below.
    Seconds(0.3f);
    EXPECT_LT(column[2]->gameObject()->position().y, topBefore - 0.2f) << "the rest falls";

    Seconds(3);
    for (BlockBase* b : {column[1], column[2]}) {
        EXPECT_TRUE(b->isBroken) << "a hard landing breaks a fragile brick";
        EXPECT_FALSE(b->gameObject()->activeSelf());
    }
    auto dump = Dump();
    // Broken blocks stay in the total although they are inactive, so total and broken are both 3
    // while active is 0.
    EXPECT_EQ(dump["blocks"]["total"], 3);
    EXPECT_EQ(dump["blocks"]["broken"], 3);
    EXPECT_EQ(dump["blocks"]["active"], 0);
    EXPECT_EQ(dump["joints"]["intact"], 0);
    // Solid and ghost pieces are added up because it does not matter here which state the debris
    // has reached.
    int debris = dump["debris"]["solid"].get<int>() + dump["debris"]["ghost"].get<int>();
    EXPECT_GT(debris, 0);
}

TEST_F(WorldScenarioTest, ContactDamageIsTheImpactSpeedOverTheDivisor) {
    BlockBase* glass = Place("Blocks/Glass", {0, 12}, map);      // divisor 1
    BlockBase* brick = Place("Blocks/BrickWall", {5, 12}, map);  // divisor 2
    // A placed block's joint has no connected body and would hold it to the world, so it is
    // switched off before activation to let the block fall.
    for (BlockBase* loose : {glass, brick})
        loose->gameObject()->GetComponent<engine::FixedJoint2D>()->SetEnabled(false);
    map->SetActive(true);
    // Dropped from 10 units above the ground: about 14 units a second on landing.
    Seconds(2);
    // This gives about 14.0, so the glass should lose about 14 health and the brick about 7. The
    // fall takes about 1.4 s, which fits in the 2 s run above.
    float impact = std::sqrt(2 * 9.81f * 10);
    EXPECT_NEAR(glass->maxHealth - glass->health(), impact, 2.5f);
    EXPECT_NEAR(brick->maxHealth - brick->health(), impact / 2, 1.5f);
}

TEST_F(WorldScenarioTest, WithEffectsAndFireOffNothingShowsButEverythingStillHappens) {
    GameManager::SetEffectIsOn(false);
    GameManager::SetFireIsOn(false);
    BlockBase* burning = Place("Blocks/BrickWall", {0, 2}, map);
    // Standing 1.5 units from the burning wall, this one is near enough to catch fire, while the
    // target at -10 is kept apart for the debris check.
    BlockBase* neighbour = Place("Blocks/StoneWall", {1.5f, 2}, map);
    BlockBase* target = Place("Blocks/BrickWall", {-10, 2}, map);
    map->SetActive(true);
    Frames(2);

    burning->IStartBurn();
    target->Damage(1000);
    neighbour->ICreateVines();
    Seconds(8);

    EXPECT_TRUE(target->isBroken);
    // Checked before the loop, which would pass without testing a single piece if there were no
    // debris.
    EXPECT_GT(pools->breakPartHolder()->childCount(), 0u) << "debris is still thrown";
    for (size_t i = 0; i < pools->breakPartHolder()->childCount(); ++i) {
        GameObject* piece = pools->breakPartHolder()->GetChild(i);
        EXPECT_FALSE(piece->GetComponent<BrockenPart>()->duskTrail()->emissionEnabled());
    }
    EXPECT_TRUE(burning->isBurning);
    // The losses of both walls are added up because the fire spreads between them: with 60 and 75
    // health left, 200 - 60 - 75 = 65 passes.
    EXPECT_GE(200 - burning->health() - neighbour->health(), 60) << "fire damage goes on";
    EXPECT_TRUE(neighbour->isBurning) << "and so does spreading";
    EXPECT_EQ(burning->burnEffect(), nullptr);
    EXPECT_EQ(neighbour->burnEffect(), nullptr);
    EXPECT_TRUE(neighbour->IIsHolderVines());
    EXPECT_EQ(ActiveChildren(pools->effectHolder()), 0) << "no dust, flames or vine bursts";
    EXPECT_EQ(Dump()["burning"], 2);
}

TEST_F(WorldScenarioTest, DumpCountsThePoolsByTemplate) {
    map->SetActive(true);
    auto pool = Dump()["pools"]["Effects/DirtFromBuildingBreak1"];
    EXPECT_EQ(pool["parked"], 20);
    EXPECT_EQ(pool["inUse"], 0);
    GameObject* puff = PoolManager::SpawnPool(
        pools->GetBuildingEffectPrefabs(PrefabsBuildingEffectName::DirtFromBuildingBreak1));
    puff->SetActive(true);
    // The earlier value is a copy from an older dump, so a new one is built to see the change. The
    // puff moved from parked to in use, and 19 + 1 still makes 20.
    pool = Dump()["pools"]["Effects/DirtFromBuildingBreak1"];
    EXPECT_EQ(pool["parked"], 19);
    EXPECT_EQ(pool["inUse"], 1);
    // Another template's pool keeps its own count and is not touched by the spawn.
    EXPECT_EQ(Dump()["pools"]["Effects/DirtFromBuildingBreak3"]["parked"], 10);
}

}  // namespace
}  // namespace world_test
