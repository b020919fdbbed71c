#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/ScenarioRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/store/TextFile.h"
#include "game/maps/MapManager.h"
#include "game/maps/MapSavePass.h"
#include "game/world/BackWall.h"
#include "game/world/BlockBase.h"
#include "tests/engine/data/ScratchDir.h"
#include "tests/game/PlaySceneFixture.h"

namespace {

using engine::GameObject;
using engine::Vec2;

// One room on the ground, built as the generator builds one: two brick columns held by the
// ground, a slab on their tops welded to the left one, and the room's back wall between the
// columns' inner faces. Saved in a slot that has no people.
constexpr int kSlot = 45;
constexpr const char* kRoom = R"({"jsonBlocks": [
  {"objName": "left", "iD": "BrickWall", "pos": {"x": -2, "y": -25.48},
   "rot": {"x": 0, "y": 0, "z": 0, "w": 1}, "scale": {"x": 1, "y": 1, "z": 1},
   "connectedRbName": "street", "connectedAnchor": {"x": 0, "y": -2}},
  {"objName": "right", "iD": "BrickWall", "pos": {"x": 2, "y": -25.48},
   "rot": {"x": 0, "y": 0, "z": 0, "w": 1}, "scale": {"x": 1, "y": 1, "z": 1},
   "connectedRbName": "street", "connectedAnchor": {"x": 0, "y": -2}},
  {"objName": "slab", "iD": "BrickWall", "pos": {"x": 0, "y": -23.16},
   "rot": {"x": 0, "y": 0, "z": 0.70710677, "w": 0.70710677}, "scale": {"x": 1, "y": 1, "z": 1},
   "connectedRbName": "left", "connectedAnchor": {"x": -0.32, "y": 2}},
  {"objName": "wall", "iD": "BackWallTiles", "pos": {"x": 0, "y": -25.48},
   "rot": {"x": 0, "y": 0, "z": 0, "w": 1}, "scale": {"x": 3.36, "y": 4, "z": 1},
   "connectedRbName": "", "connectedAnchor": {"x": 0, "y": 0}}
]})";

class BackWallTest : public PlaySceneFixture {
protected:
    void SetUp() override {
        PlaySceneFixture::SetUp();
        ASSERT_TRUE(session.LoadFirstScene("BorvaleScene"));
        std::string error;
        ASSERT_TRUE(engine::WriteTextFileAtomic(
            Data() / ("map" + std::to_string(kSlot) + ".json"), kRoom, &error))
            << error;
        MapManager::instance()->LoadMapFromLocalLow(kSlot);
        // Past the town's settling, once the walls know where their frames stand.
        Wait(BackWall::kSettleSeconds + 0.5);
    }

    GameObject* Named(const std::string& name) {
        return MapManager::instance()->LoadFromFile->FindInChildren(name);
    }
    BackWall* wall() { return Named("wall")->GetComponent<BackWall>(); }
    engine::SpriteRenderer* picture() {
        return Named("wall")->FindInChildren("mainSprite")->GetComponent<engine::SpriteRenderer>();
    }
    nlohmann::ordered_json Wait(double seconds) {
        return Run(runner, "{\"wait\": " + std::to_string(seconds) + "}");
    }

    GameSession session{true};
    ScenarioRunner runner{session.engine()};
};

TEST_F(BackWallTest, IsAPictureOfTheRoomBehindItsFrame) {
    GameObject* g = Named("wall");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->layer(), engine::Layers::NameToLayer("backGroundBuilding"));
    EXPECT_TRUE(g->GetComponentsInChildren<engine::Collider2D>(true).empty());
    EXPECT_TRUE(g->GetComponentsInChildren<engine::Rigidbody2D>(true).empty());
    EXPECT_EQ(wall()->kind, BackWallKind::BackWallTiles);
    // The tiles keep their own size over the room, whatever its size.
    EXPECT_EQ(picture()->drawMode(), engine::SpriteDrawMode::Tiled);
    engine::Bounds drawn = picture()->bounds();
    EXPECT_NEAR(drawn.size().x, 3.36f, 1e-3);
    EXPECT_NEAR(drawn.size().y, 4.0f, 1e-3);
    EXPECT_NEAR(drawn.center().y, -25.48f, 1e-3);
    // Drawn behind every block.
    auto* column = Named("left")->FindInChildren("mainSprite")->GetComponent<engine::SpriteRenderer>();
    EXPECT_LT(picture()->sortingOrder(), column->sortingOrder());
    // The two columns and the slab frame it; the ground is no block.
    EXPECT_EQ(wall()->frameCount(), 3u);
    EXPECT_EQ(wall()->state(), BackWall::State::Whole);
    auto dump = Wait(3);
    EXPECT_EQ(dump["backWalls"]["total"], 1);
    EXPECT_EQ(dump["backWalls"]["damaged"], 0);
    EXPECT_EQ(dump["backWalls"]["open"], 0);
}

// A map saved from the play scene or the editor keeps its back walls as they were loaded.
TEST_F(BackWallTest, SavesAsItLoaded) {
    SaveData saved = MapSavePass::Collect(MapManager::instance()->LoadFromFile.get(),
                                          MapSavePass::Placeholders::Ignore);
    ASSERT_EQ(saved.jsonBlocks.size(), 4u);
    const JsonBlock& b = saved.jsonBlocks.back();
    EXPECT_EQ(b.objName, "wall");
    EXPECT_EQ(b.iD, "BackWallTiles");
    EXPECT_EQ(b.scale, (engine::Vec3{3.36f, 4, 1}));
    EXPECT_EQ(b.pos, (Vec2{0, -25.48f}));
    EXPECT_EQ(b.connectedRbName, "");
}

struct Wreck {
    const char* name;
    std::vector<std::string> broken;
    std::vector<std::string> knockedAway;
    BackWall::State expected;
};

// Named in the test's name and its messages, rather than printed byte by byte.
void PrintTo(const Wreck& w, std::ostream* os) {
    *os << w.name;
}

class BackWallWreckTest : public BackWallTest, public ::testing::WithParamInterface<Wreck> {};

// Darkened once a block of its frame has gone, gone once most of the frame has.
TEST_P(BackWallWreckTest, ShowsWhatBecameOfItsRoom) {
    const Wreck& w = GetParam();
    const engine::Color whole = picture()->color();
    for (const std::string& name : w.broken) Named(name)->GetComponent<BlockBase>()->Dead();
    for (const std::string& name : w.knockedAway) {
        GameObject* block = Named(name);
        block->GetComponent<BlockBase>()->BreakThisFixedJoint();
        block->SetPosition(block->position() + engine::Vec3{6, 0, 0});
    }
    auto dump = Wait(0.5);
    EXPECT_EQ(wall()->state(), w.expected);
    const bool shown = w.expected != BackWall::State::Open;
    EXPECT_EQ(picture()->color().a > 0, shown);
    EXPECT_EQ(shown && picture()->color().r < whole.r, w.expected == BackWall::State::Damaged);
    EXPECT_EQ(dump["backWalls"]["damaged"], w.expected == BackWall::State::Damaged ? 1 : 0);
    EXPECT_EQ(dump["backWalls"]["open"], shown ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, BackWallWreckTest,
    ::testing::Values(Wreck{"CeilingBroken", {"slab"}, {}, BackWall::State::Damaged},
                      Wreck{"ColumnKnockedAway", {}, {"right"}, BackWall::State::Damaged},
                      Wreck{"CeilingAndColumnBroken", {"slab", "left"}, {}, BackWall::State::Open},
                      Wreck{"EverythingGone", {"slab", "left"}, {"right"}, BackWall::State::Open}),
    [](const ::testing::TestParamInfo<Wreck>& info) { return std::string(info.param.name); });

}  // namespace
