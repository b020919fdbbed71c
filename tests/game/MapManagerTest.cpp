/*
 * Runs MapManager on small maps written by the fixture and checks the blocks and people it
 * creates, their joints, the drift record, the map borders and saving. Loading fills the
 * LoadFromFile container, and frames are then run where a test needs started components, physics
 * or the removal of destroyed objects. Built-in maps are chosen by an index one less than their
 * file number, saved maps by the slot number itself.
 */
#include <box2d/b2_body.h>
#include <box2d/b2_joint.h>
#include <gtest/gtest.h>

#include "MapTestAssets.h"
#include "engine/core/Log.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/store/SettingsStore.h"
#include "game/maps/MapManager.h"
#include "game/maps/SaveData.h"
#include "game/world/BlockBase.h"
#include "game/world/GroundLayer.h"

using engine::FixedJoint2D;
using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;
using engine::Rigidbody2D;
using engine::Vec2;

namespace {

class MapManagerTest : public MapTestAssets {
protected:
    // Builds the manager with its border and container children already in place, since the
    // manager finds them itself and no test assigns them. Two maps are written, and a people file
    // for the first only, so loading map2 adds nothing but its block.
    void SetUp() override {
        MapTestAssets::SetUp();
        GameObject* root = GameObject::Create("MapManager");
        for (const char* name : {"leftBorder", "topBorder", "rightBorder", "LoadFromFile"})
            GameObject::Create(name, root);
        manager = root->AddComponent<MapManager>();
        Asset("MapJson/map1.json", MapText({Record("wall", "BrickWall", -10, -25.48f),
                                            Record("upper", "BrickWall", -10, -21.48f, "wall",
                                                   R"(,"connectedAnchor":{"x":0,"y":-2})"),
                                            Record("table", "WoodenTable", 30, -26.48f)}));
        Asset("MapJson/map2.json", MapText({Record("far", "WoodenTable", 120, -26.48f)}));
        Asset("Human/HumanInMap/HumanInMap1.json", R"({"position": [3, -20, 0]})");
    }
    GameObject* container() { return manager->LoadFromFile.get(); }
    // Steps the engine at 60 frames a second. Two frames are the default; tests that depend on
    // timing or on the end of a frame pass their own count.
    void Frames(int n = 2) {
        for (int i = 0; i < n; ++i) engine.Frame(1 / 60.0f);
    }

    MapManager* manager = nullptr;
};

TEST_F(MapManagerTest, FirstMapButtonLoadsMapOneAndItsPeople) {
    manager->LoadMapFromBuiltIn(0);
    EXPECT_TRUE(container()->activeSelf());
    // The blocks come in the order of the file, with the people after them.
    EXPECT_EQ(ChildNames(container()),
              (std::vector<std::string>{"wall", "upper", "table", "HumanInMap1"}));
    EXPECT_EQ(container()->FindInChildren("HumanInMap1")->position(), (engine::Vec3{3, -20, 0}));
}

TEST_F(MapManagerTest, BlocksAreWiredBeforeAnyOfThemStarts) {
    // The container is switched off while blocks are made, so each block's first activation
    // already sees its joint's connection.
    manager->LoadMapFromBuiltIn(0);
    Frames();
    GameObject* upper = container()->FindInChildren("upper");
    auto* joint = upper->GetComponent<FixedJoint2D>();
    EXPECT_EQ(joint->connectedBody(),
              container()->FindInChildren("wall")->GetComponent<Rigidbody2D>());
    // The record's "connectedAnchor" becomes the joint's own anchor. The upper wall stands at y =
    // -21.48, so -2 puts the joint at -23.48, halfway down to the wall at -25.48.
    EXPECT_EQ(joint->anchor(), (Vec2{0, -2}));
    EXPECT_TRUE(joint->isConnected());
    // Bodies keep their template's mode in the game.
    EXPECT_EQ(upper->GetComponent<Rigidbody2D>()->bodyType(), engine::BodyType::Dynamic);
}

TEST_F(MapManagerTest, JointsThatFindNoBlockHoldOnToTheGround) {
    GameObject* ground = GameObject::Create("Ground");
    auto* groundBody = ground->AddComponent<Rigidbody2D>();
    groundBody->SetBodyType(engine::BodyType::Static);
    ground->AddComponent<GroundLayer>();
    // The first record has no link and the second names a block that is not in the map; both must
    // end up on the ground's body.
    Asset("MapJson/map3.json", MapText({Record("standing", "BrickWall", 0, -25.48f),
                                        Record("dangling", "BrickWall", 3, -25.48f, "street")}));
    manager->LoadMapFromBuiltIn(2);
    Frames();
    for (const char* name : {"standing", "dangling"}) {
        auto* joint = container()->FindInChildren(name)->GetComponent<FixedJoint2D>();
        EXPECT_EQ(joint->connectedBody(), groundBody) << name;
        EXPECT_TRUE(joint->isConnected()) << name;
    }
    // Held by the ground's body, the block goes where the ground goes, not a point in space.
    EXPECT_EQ(
        container()->FindInChildren("dangling")->GetComponent<FixedJoint2D>()->joint()->GetBodyA(),
        groundBody->body());
}

// Index 7 asks for map8, which the fixture does not write. A map is loaded first to show that its
// blocks go even when nothing replaces them.
TEST_F(MapManagerTest, MissingMapLeavesAnEmptySwitchedOffContainerSilently) {
    manager->LoadMapFromBuiltIn(0);
    // Starts after the first load, so only messages from the missing map would count.
    LogCapture log;
    manager->LoadMapFromBuiltIn(7);
    Frames();
    EXPECT_FALSE(container()->activeSelf());
    EXPECT_EQ(container()->childCount(), 0u);
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST_F(MapManagerTest, NextLoadTakesTheOldMapOutOfTheWorldAtOnceAndFreesItAtFrameEnd) {
    manager->LoadMapFromBuiltIn(0);
    Frames();
    // This pointer is good only until the old map is freed at the end of the next frame, so its
    // last use comes before Frames(1).
    auto* oldBody = container()->FindInChildren("wall")->GetComponent<Rigidbody2D>();
    ASSERT_TRUE(oldBody->body()->IsEnabled());
    manager->LoadMapFromBuiltIn(1);
    // Still there until the frame ends, but neither active nor in the physics, although the
    // container that holds them was switched on again for the new map.
    EXPECT_EQ(container()->childCount(), 5u);
    EXPECT_TRUE(container()->activeInHierarchy());
    // Stops one short of the end, because the last child is the new map's block.
    for (size_t i = 0; i + 1 < container()->childCount(); ++i)
        EXPECT_FALSE(container()->GetChild(i)->activeInHierarchy()) << i;
    EXPECT_FALSE(oldBody->body()->IsEnabled());
    EXPECT_TRUE(container()->FindInChildren("far")->activeInHierarchy());
    Frames(1);
    EXPECT_EQ(ChildNames(container()), (std::vector<std::string>{"far"}));
}

TEST_F(MapManagerTest, DriftIsMeasuredFromWhereStandingBlocksStoodAfterTheFirstSecond) {
    GameObject* ground = GameObject::Create("Ground");
    ground->AddComponent<Rigidbody2D>()->SetBodyType(engine::BodyType::Static);
    ground->AddComponent<GroundLayer>();
    // Drift is a matter of the map's blocks proper.
    Asset("Blocks/StoneWall.json", R"({"components": [
        {"type": "BlockBase", "ID": "StoneWall"}, {"type": "Rigidbody2D", "mass": 2},
        {"type": "BoxCollider2D", "size": [0.64, 4]}, {"type": "FixedJoint2D"}],
        "children": [{"name": "mainSprite"}]})");
    // Three walls without links, held by the ground, so that any drift comes from the moves this
    // test makes.
    Asset("MapJson/map3.json", MapText({Record("standing", "StoneWall", 0, -25.48f),
                                        Record("moved", "StoneWall", 3, -25.48f),
                                        Record("broken", "StoneWall", 6, -25.48f)}));
    manager->LoadMapFromBuiltIn(2);
    Frames(1);
    GameObject* standing = container()->FindInChildren("standing");
    // Moved before the map settled: that is where it stands.
    standing->SetPosition(standing->position() + engine::Vec3{1, 0, 0});
    EXPECT_EQ(manager->blockDrift.Max(), 0) << "nothing recorded yet";
    // The extra frame takes the clock past the settling time, when the positions are recorded.
    Frames(static_cast<int>(MapManager::kSettleSeconds * 60) + 1);
    EXPECT_LT(manager->blockDrift.Max(), 1e-3f);

    GameObject* moved = container()->FindInChildren("moved");
    GameObject* broken = container()->FindInChildren("broken");
    // A move of (3, 4) is a distance of 5. The broken block goes 30, so it would set the maximum
    // if it were counted. No frame runs before the reading, so physics cannot shift the blocks in
    // between.
    moved->SetPosition(moved->position() + engine::Vec3{3, 4, 0});
    broken->SetPosition(broken->position() + engine::Vec3{30, 0, 0});
    broken->GetComponent<BlockBase>()->isBroken = true;
    EXPECT_NEAR(manager->blockDrift.Max(), 5, 1e-3) << "broken blocks are not counted";
    moved->SetActive(false);
    // With one block broken and the other inactive, only the standing one is measured. Its shift
    // of 1 came before the record and so does not show.
    EXPECT_LT(manager->blockDrift.Max(), 1e-3f) << "nor inactive ones";

    manager->LoadMapFromBuiltIn(2);
    EXPECT_EQ(manager->blockDrift.Max(), 0) << "a new map starts a new record";
}

TEST_F(MapManagerTest, MapFlagsFollowTheIndexTheLoaderUses) {
    manager->CheckJsonMapsExited();
    // Entry i stands for the file map(i + 1), so map1 and map2 set entries 0 and 1, and map20 sets
    // the last, 19.
    std::vector<bool> expected(MapManager::MAX_MAP_INDEX, false);
    expected[0] = expected[1] = true;  // map1 and map2
    EXPECT_EQ(manager->jsonMapExited, expected);
    // Flags are only ever set.
    Asset("MapJson/map20.json", MapText({}));
    manager->CheckJsonMapsExited();
    expected[19] = true;
    EXPECT_EQ(manager->jsonMapExited, expected);
}

// The wide map is loaded first, so an extent that only ever grew would still reach 120 when the
// narrower map is measured.
TEST_F(MapManagerTest, ExtentIsMeasuredAfreshForEachMapAndIncludesTheOrigin) {
    manager->LoadMapFromBuiltIn(1);
    Frames();
    manager->SetMinMaxBlockPosInCurrenMap();
    EXPECT_FLOAT_EQ(manager->minBlocksX, 0);  // includes the container at x = 0
    EXPECT_FLOAT_EQ(manager->maxBlockX, 120);
    manager->LoadMapFromBuiltIn(0);
    Frames();
    manager->SetMinMaxBlockPosInCurrenMap();
    EXPECT_FLOAT_EQ(manager->minBlocksX, -10);
    EXPECT_FLOAT_EQ(manager->maxBlockX, 30);  // the wide map before it is forgotten
    manager->SetMapBorderPosition({-50, 0}, {0, 30});
    // The outermost block at 30 plus a quarter of 50 gives 42.5, which is inside the view, so the
    // border stays at the view's edge.
    EXPECT_EQ(MapManager::rightBorderPos, (Vec2{50, 0}));
}

// The extent of the blocks and two points on the edge of the view go in; the three expected border
// positions come out.
struct BorderCase {
    float minX, maxX;
    Vec2 leftEdge, topEdge;
    Vec2 left, top, right;
};

class MapBorderTest : public MapManagerTest, public ::testing::WithParamInterface<BorderCase> {};

// Sets the extent directly, so no map is loaded. Each border is checked twice, as the static
// position and as the place of its scene object, because the two must agree.
TEST_P(MapBorderTest, SideBordersSitAQuarterViewBeyondTheBlocksButNeverInsideTheView) {
    const BorderCase& c = GetParam();
    manager->minBlocksX = c.minX;
    manager->maxBlockX = c.maxX;
    manager->SetMapBorderPosition(c.leftEdge, c.topEdge);
    EXPECT_EQ(MapManager::leftBorderPos, c.left);
    EXPECT_EQ(MapManager::topBorderPos, c.top);
    EXPECT_EQ(MapManager::rightBorderPos, c.right);
    EXPECT_EQ(manager->leftBorder->position().xy(), c.left);
    EXPECT_EQ(manager->topBorder->position().xy(), c.top);
    EXPECT_EQ(manager->rightBorder->position().xy(), c.right);
}

// The left border is the lesser of minX - 12.5 and -50 when leftEdge.x is -50: -100 gives -112.5,
// and -5 stays at -50. The right one mirrors this about x = 0. The top border lies 50 above
// topEdge, and the side borders take the height of leftEdge.
INSTANTIATE_TEST_SUITE_P(
    Extents, MapBorderTest,
    ::testing::Values(
        // Wide map: a quarter of the half-width (12.5) beyond the outermost blocks.
        BorderCase{-100, 80, {-50, -2}, {0, 28}, {-112.5f, -2}, {0, 78}, {92.5f, -2}},
        // minX = 0.75 · leftEdge.x and maxX = -0.75 · leftEdge.x: exactly at the view's edges.
        BorderCase{-37.5f, 37.5f, {-50, 0}, {0, 30}, {-50, 0}, {0, 80}, {50, 0}},
        // Narrower still: the borders stay at the view's edges.
        BorderCase{-5, 10, {-50, 0}, {0, 30}, {-50, 0}, {0, 80}, {50, 0}},
        // A view off centre keeps its own top.
        BorderCase{-60, 0, {-40, 5}, {10, 35}, {-70, 5}, {10, 85}, {40, 5}}));

// Unlike a missing built-in map, a missing save leaves the container switched on and logs a line
// at info level.
TEST_F(MapManagerTest, SavedSlotWithoutFileLoadsAnEmptyActiveMap) {
    LogCapture log;
    manager->LoadMapFromLocalLow(4);
    EXPECT_TRUE(log.Contains("File is Empty: 0", LogLevel::Info));
    EXPECT_TRUE(container()->activeSelf());
    EXPECT_EQ(container()->childCount(), 0u);
}

TEST_F(MapManagerTest, SavedSlotLoadsLikeABuiltInMapWithThatSlotsPeople) {
    SavedMap(1, MapText({Record("saved", "BrickWall", 5, -25.48f)}));
    manager->LoadMapFromLocalLow(1);
    // Slot 1 brings HumanInMap1, the same people as built-in index 0, because slot numbers are not
    // shifted by one.
    EXPECT_EQ(ChildNames(container()), (std::vector<std::string>{"saved", "HumanInMap1"}));
}

TEST_F(MapManagerTest, SavingThePlaySceneMapRenamesFromTheStoredCounter) {
    engine::SettingsStore& store = engine::SettingsStore::Main();
    // The counter is kept in the settings store, so the test measures from its present value and
    // does not assume it starts at zero.
    int before = store.GetInt("blockIndexStatic");
    manager->mapSave = GameObject::Create("mapSave");
    manager->LoadMapFromBuiltIn(0);
    Frames();
    // Only children of mapSave are saved, so the table and the person left in the container do not
    // appear. Moving "upper" first makes it the first record, although the map file lists "wall"
    // first.
    for (const char* name : {"upper", "wall"})
        container()->FindInChildren(name)->SetParent(manager->mapSave.get());
    manager->SaveCurrenMap(6);
    EXPECT_EQ(store.GetInt("blockIndexStatic"), before + 2);
    auto saved = SaveData::Parse(ReadSavedMap(6), "saved");
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->jsonBlocks.size(), 2u);
    // Names are given in child order: from a counter of 7, "upper" would become block_8 and "wall"
    // block_9. The link therefore points to a block that is renamed after the one holding it.
    std::string upper = "block_" + std::to_string(before + 1);
    std::string wall = "block_" + std::to_string(before + 2);
    EXPECT_EQ(saved->jsonBlocks[0].objName, upper);
    EXPECT_EQ(saved->jsonBlocks[0].iD, "BrickWall");
    // The link follows the renamed block.
    EXPECT_EQ(saved->jsonBlocks[0].connectedRbName, wall);
    EXPECT_EQ(saved->jsonBlocks[1].objName, wall);
}

}  // namespace
