/*
 * Checks that block maps survive the trip between the editor's container and the numbered slot
 * files. A test puts text in a slot, has the manager load it, steps the engine and inspects the
 * container's children, their joints and bodies, or the captured log; the saving tests go the
 * other way and compare the file's text. Frames matter to the order: bodies write back their poses
 * and replaced blocks leave the container only when the engine is stepped.
 */
#include <gtest/gtest.h>

#include "MapTestAssets.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/store/DataFolder.h"
#include "MapRecordNumbers.h"
#include "game/maps/SaveData.h"
#include "game/maps/SaveMapManager.h"
#include "game/maps/editor/VirtualBlock.h"

using engine::FixedJoint2D;
using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;
using engine::Rigidbody2D;

namespace {

class MapSaveLoadTest : public MapTestAssets {
protected:
    // The base class must run first, because it points the asset root and data folder at scratch
    // directories. The holder is created before the component is added, and the fixture never
    // assigns mapHolder itself, so holder() relies on the manager having set it.
    void SetUp() override {
        MapTestAssets::SetUp();
        GameObject* editor = GameObject::Create("MapEditor");
        GameObject::Create("mapHolder", editor);
        manager = editor->AddComponent<SaveMapManager>();
    }
    GameObject* holder() { return manager->mapHolder.get(); }
    GameObject* Block(const std::string& name) { return holder()->FindInChildren(name); }
    // Neither this nor BodyOf checks the lookup, so the name must belong to a block that is in the
    // container.
    FixedJoint2D* JointOf(const std::string& name) {
        return Block(name)->GetComponent<FixedJoint2D>();
    }
    Rigidbody2D* BodyOf(const std::string& name) {
        return Block(name)->GetComponent<Rigidbody2D>();
    }
    // Two frames hold at least one physics step, which makes the joints.
    void Frames(int n = 2) {
        for (int i = 0; i < n; ++i) engine.Frame(1 / 60.0f);
    }

    SaveMapManager* manager = nullptr;
};

TEST_F(MapSaveLoadTest, EmptyContainerSavesAnEmptyListThatLoadsNothing) {
    manager->SaveMap(3);
    EXPECT_EQ(ReadSavedMap(3), R"({"jsonBlocks":[]})");
    EXPECT_EQ(SaveMapManager::GetBlocksSll(3), 0);
    manager->LoadMap(3);
    EXPECT_EQ(holder()->childCount(), 0u);
}

TEST_F(MapSaveLoadTest, LinkHoldsTheNamedBlocksBodyAtTheRecordsAnchor) {
    // A names B before B's record has been reached, so a link cannot depend on its target already
    // having been built.
    SavedMap(
        0, MapText({Record("A", "BrickWall", 0, 2, "B", R"(,"connectedAnchor":{"x":0.25,"y":-2})"),
                    Record("B", "BrickWall", 0, -2)}));
    manager->LoadMap(0);
    Frames();
    EXPECT_EQ(JointOf("A")->connectedBody(), BodyOf("B"));
    EXPECT_EQ(JointOf("A")->anchor(), (engine::Vec2{0.25f, -2}));
    // Blocks hold still in the editor.
    EXPECT_EQ(BodyOf("A")->bodyType(), engine::BodyType::Kinematic);
    EXPECT_EQ(JointOf("B")->connectedBody(), nullptr);  // no fallback in the editor
    EXPECT_EQ(SaveMapManager::GetBlocksSll(0), 2);
}

TEST_F(MapSaveLoadTest, LinkToASharedNameGoesToTheFirstAndSelfLinksFindNothing) {
    SavedMap(
        0,
        MapText({Record("A", "BrickWall", 0, 2, "twin"), Record("twin", "BrickWall", -3, 0, "twin"),
                 Record("twin", "BrickWall", 5, 0), Record("T", "WoodenTable", 9, 0, "A")}));
    // No frame runs before the checks, so the joints must already be connected when LoadMap
    // returns.
    manager->LoadMap(0);
    ASSERT_EQ(holder()->childCount(), 4u);
    // Children stand in record order, so index 1 is the "twin" at x = -3. Its own link also names
    // "twin", which it must resolve neither to itself nor to the later one at x = 5.
    GameObject* first = holder()->GetChild(1);
    EXPECT_EQ(JointOf("A")->connectedBody(), first->GetComponent<Rigidbody2D>());
    EXPECT_EQ(first->GetComponent<FixedJoint2D>()->connectedBody(), nullptr);
    // A kind without its own joint ignores its link.
    EXPECT_EQ(Block("T")->GetComponent<FixedJoint2D>(), nullptr);
}

// Names, kinds and links exactly; numbers up to the last digit of a float, which a body's
// pose written back through its angle may change.
void ExpectSameRecords(const SaveData& expected, const std::string& text) {
    // A failed ASSERT leaves only this helper, not the calling test. The size check has to come
    // before the loop, which indexes both lists by the same i.
    auto saved = SaveData::Parse(text, "saved");
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->jsonBlocks.size(), expected.jsonBlocks.size());
    // The tolerance grows with the expected value but never falls below 1e-6: for -25.48 it is
    // about 2.5e-5, for 0.5 it is 1e-6. A NaN on either side fails, since the comparison is then
    // false.
    auto near = [](float a, float b) {
        return std::abs(a - b) <= 1e-6f * std::max(1.0f, std::abs(a));
    };
    for (size_t i = 0; i < expected.jsonBlocks.size(); ++i) {
        const JsonBlock& a = expected.jsonBlocks[i];
        const JsonBlock& b = saved->jsonBlocks[i];
        SCOPED_TRACE(a.objName);
        EXPECT_EQ(b.objName, a.objName);
        EXPECT_EQ(b.iD, a.iD);
        EXPECT_EQ(b.connectedRbName, a.connectedRbName);
        const auto fa = MapRecordNumbers(a);
        const auto fb = MapRecordNumbers(b);
        // The failure message shows k, the place in file order: 0-1 position, 2-5 rotation, 6-8
        // scale, 9-10 anchor.
        for (size_t k = 0; k < std::size(fa); ++k) EXPECT_PRED2(near, fa[k], fb[k]) << k;
    }
}

TEST_F(MapSaveLoadTest, SaveLoadSaveKeepsRecordsOrderTurnsAndMirrors) {
    SaveData original;
    auto add = [&](std::string name, std::string kind, float x, float y, engine::Quat rot,
                   engine::Vec3 scale, std::string link, engine::Vec2 anchor) {
        original.jsonBlocks.push_back({name, kind, {x, y}, rot, scale, link, anchor, 0});
    };
    // The names are in neither numeric nor alphabetical order, so a save that sorted its blocks
    // would fail the comparison by index.
    add("block_7", "BrickWall", -3.2f, -25.48f, {0, 0, 0, 1}, {1, 1, 1}, "", {});
    // Equal z and w of 0.7071 make a quarter turn about z; the door's 0.3827 and 0.9239 are the
    // sine and cosine of 22.5 degrees, a turn of 45.
    add("block_2", "BrickWall", -1.2f, -23.16f, {0, 0, 0.70710677f, 0.70710677f}, {1, 1, 1},
        "block_7", {-0.32f, 1.6f});
    add("block_10", "WoodenTable", 4.5f, -26.48f, {0, 0, 0, 1}, {-1, 1, 1}, "", {});
    // Combines a mirror (negative x), uneven scaling and a turn in one block, where mixing up the
    // sign of the scale with the angle would show.
    add("block_3", "WoodenDoor", 8.25f, -25.9f, {0, 0, 0.38268343f, 0.9238795f}, {-1.5f, 0.5f, 1},
        "block_10", {0.5f, -1});
    SavedMap(1, original.ToJson());

    manager->LoadMap(1);
    Frames();  // bodies write their poses back, as they do in the editor
    manager->SaveMap(2);
    ExpectSameRecords(original, ReadSavedMap(2));

    manager->LoadMap(2);
    Frames();  // the first load's blocks go at the end of the frame
    // Compared with the original and not with slot 2, so errors may not add up over two trips. The
    // record count also shows that the first load's blocks are not saved again.
    manager->SaveMap(3);
    ExpectSameRecords(original, ReadSavedMap(3));
}

TEST_F(MapSaveLoadTest, PlaceholdersSaveTheirKindAndLink) {
    GameObject* placed = GameObject::Create("block_1", holder());
    // The block has no template and no body, so its kind can come only from the placeholder. The
    // exact text also fixes the key order, the "2.0" number style and that z is not stored.
    placed->SetPosition({2, -3, 0});
    auto* placeholder = placed->AddComponent<VirtualBlock>();
    placeholder->SetID(NodeID::StoneWall);
    manager->SaveMap(4);
    EXPECT_EQ(ReadSavedMap(4),
              R"({"jsonBlocks":[{"objName":"block_1","iD":"StoneWall","pos":{"x":2.0,"y":-3.0},)"
              R"("rot":{"x":0.0,"y":0.0,"z":0.0,"w":1.0},"scale":{"x":1.0,"y":1.0,"z":1.0},)"
              R"("connectedRbName":"","connectedAnchor":{"x":0.0,"y":0.0}}]})");
}

TEST_F(MapSaveLoadTest, SlotWithoutFileLogsTheTimeAndEmptiesTheContainer) {
    SavedMap(0, MapText({Record("A", "BrickWall", 0, 0)}));
    manager->LoadMap(0);
    // Thirty frames of 1/60 s bring the clock to the 0.5 that the log line must show.
    Frames(30);
    LogCapture log;
    manager->LoadMap(9);
    EXPECT_TRUE(log.Contains("File is Empty: 0.5", LogLevel::Info));
    // Blocks removed by a load stay children until the end of the frame, so the count is right
    // only after stepping.
    Frames();
    EXPECT_EQ(holder()->childCount(), 0u);
    EXPECT_EQ(SaveMapManager::GetBlocksSll(9), 0);
}

TEST_F(MapSaveLoadTest, FileThatIsNoMapLeavesTheEditorAsItWas) {
    SavedMap(0, MapText({Record("A", "BrickWall", 0, 0)}));
    manager->LoadMap(0);
    SavedMap(1, "{\"jsonBlocks\":[{\"objName\":");
    // Capturing starts after the good load, so the two errors counted below come from the cut-off
    // file alone: one for its text, one for setting it aside.
    LogCapture log;
    manager->LoadMap(1);
    Frames();
    EXPECT_EQ(ChildNames(holder()), (std::vector<std::string>{"A"}));
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains("map1.json: not a map file", LogLevel::Error));
    EXPECT_TRUE(log.Contains("map1.json is no map file; kept as map1.json.bad", LogLevel::Error));
    EXPECT_FALSE(engine::DataFolder::Exists("map1.json")) << "a save cannot overwrite it";
}

TEST_F(MapSaveLoadTest, GoodRecordsLoadAroundGarbageUnknownKindsAndNaN) {
    // Record puts its extra text after its own keys, so "pos" and "scale" occur twice in badPos
    // and flat, and the expected messages need the later one to count. "Oven" is a known kind, but
    // the scratch assets hold no template for it.
    SavedMap(5, MapText({Record("good1", "BrickWall", 0, 0), R"(["garbage"])",
                         Record("badKind", "BrickWal", 1, 0),
                         Record("badPos", "BrickWall", 0, 0, "", R"(,"pos":{"x":NaN})"),
                         Record("noTemplate", "Oven", 2, 0),
                         Record("flat", "WoodenTable", 3, 0, "", R"(,"scale":{"y":0})"),
                         Record("good2", "WoodenTable", 4, 0, "good1")}));
    LogCapture log;
    manager->LoadMap(5);
    EXPECT_EQ(ChildNames(holder()), (std::vector<std::string>{"good1", "good2"}));
    for (const char* line :
         {"map5.json: record 1 is not an object",
          "map5.json: record 2 (\"badKind\") \"iD\" \"BrickWal\" names no block kind",
          "map5.json: record 3 (\"badPos\") \"pos\".x is not a finite number",
          "map5.json: record 4 (\"noTemplate\") kind Oven has no template",
          "map5.json: record 5 (\"flat\") \"scale\" flattens the block"})
        EXPECT_TRUE(log.Contains(line, LogLevel::Error)) << line;
    // One error per bad record, so none is reported twice and the good ones add nothing.
    EXPECT_EQ(log.Count(LogLevel::Error), 5);
    // Counts the records in the file, not the blocks built: all seven, though only two loaded.
    EXPECT_EQ(SaveMapManager::GetBlocksSll(5), 7);
}

}  // namespace
