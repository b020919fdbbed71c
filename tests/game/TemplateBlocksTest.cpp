/*
 * Builds the block kinds listed in DataBlock::blocksPrefabsPath() and checks what their templates
 * promise the game. The first two tests walk that whole table, one with live blocks in the world
 * and one with blocks under a switched-off parent, so a kind added to the table is covered at
 * once. The third takes a fixed list of kinds and reads their health straight from the template
 * tree without instantiating a block. No test here steps a frame, so they see the state right
 * after loading.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/physics/Collider2D.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Resources.h"
#include "game/frame/HelperFuction.h"
#include "game/people/VehicleControl.h"
#include "game/world/DataBlock.h"
#include "tests/game/TemplateWorld.h"

using engine::Collider2D;
using engine::FixedJoint2D;
using engine::GameObject;
using engine::Instantiate;
using engine::ObjectTemplate;
using engine::Quat;
using engine::Resources;
using engine::Rigidbody2D;
using engine::Sprite;
using engine::SpriteRenderer;
using engine::Vec2;
using engine::Vec3;

namespace {

using TemplateBlocksTest = TemplateWorld;

// Every kind built in the world: it starts asleep, its collider covers its picture and each of
// its debris positions lies inside the collider, stairs included.
TEST_F(TemplateBlocksTest, EveryKindFitsItsPictureAndKeepsItsDebrisInside) {
    float x = 0;
    for (const auto& [id, path] : DataBlock::blocksPrefabsPath()) {
        SCOPED_TRACE(path);
        // x grows before it is used, so blocks stand at 30, 60, 90 and so on, away from the spot
        // of the one before.
        GameObject* block = Instantiate(path, {x += 30, 100, 0}, Quat::Identity());
        ASSERT_NE(block, nullptr);
        // Vehicles are built of parts; VehicleTemplatesTest looks at them.
        if (block->GetComponent<VehicleControl>()) {
            GameObject::Destroy(block);
            continue;
        }
        auto* body = block->GetComponent<Rigidbody2D>();
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->bodyType(), engine::BodyType::Dynamic);
        // No frame has run since Instantiate, so sleep has to come from loading and not from the
        // body settling.
        EXPECT_TRUE(body->IsSleeping());
        auto* collider = block->GetComponent<Collider2D>();
        ASSERT_NE(collider, nullptr);

        GameObject* main = HelperFuction::FindFirstChildWithName(block, "mainSprite");
        ASSERT_NE(main, nullptr);
        auto* renderer = main->GetComponent<SpriteRenderer>();
        ASSERT_NE(renderer, nullptr);
        // A renderer without a picture skips the size comparison, but the debris check below still
        // runs.
        if (const Sprite* sprite = renderer->sprite()) {
            Vec2 shape = collider->bounds().size(), picture = sprite->size();
            EXPECT_NEAR(shape.x, picture.x, 0.05f);
            EXPECT_NEAR(shape.y, picture.y, 0.05f);
        }

        // The holder is optional here. Each spot is tested against the collider's own shape, not
        // its bounds, so one in the open corner above a flight of stairs fails.
        if (GameObject* holder = HelperFuction::FindFirstChildWithName(block, "breakHolderPos"))
            for (size_t i = 0; i < holder->childCount(); ++i) {
                Vec3 at = holder->GetChild(i)->position();
                EXPECT_TRUE(collider->OverlapPoint(at.xy())) << holder->GetChild(i)->name();
            }
        GameObject::Destroy(block);
    }
}

// Welds go where blocks hang on a neighbour: the structure, ceiling lights and wall fittings.
TEST_F(TemplateBlocksTest, WeldedKindsAreTheStructureAndWhatHangsOnWalls) {
    const NodeID welded[] = {
        NodeID::BrickWall,         NodeID::StoneWall,       NodeID::WoodenPoles,
        NodeID::WoodenWall,        NodeID::ConcretePillar,  NodeID::RedIronPillar,
        NodeID::GrayIronPillar,    NodeID::Glass,           NodeID::TemperedGlass,
        NodeID::BrickBlock,        NodeID::SteelBlock,      NodeID::WoodenDoor,
        NodeID::LEDLight,          NodeID::Light,           NodeID::WoodenStairShort,
        NodeID::WoodenStairNormal, NodeID::WoodenStairLong, NodeID::WallPaintings,
        NodeID::AirConditioner,    NodeID::TelevisionWall,  NodeID::WallDashboard};
    // Blocks parented to an inactive object stay inactive in the world, which is enough for
    // reading their components.
    GameObject* shelf = GameObject::Create("shelf");
    shelf->SetActive(false);
    for (const auto& [id, path] : DataBlock::blocksPrefabsPath()) {
        GameObject* block = Instantiate(path, shelf);
        ASSERT_NE(block, nullptr) << path;
        // The list works both ways: a listed kind without a joint fails, and so does an unlisted
        // kind with one. Vehicles are not skipped, so their root object must carry no
        // FixedJoint2D.
        bool wanted = std::find(std::begin(welded), std::end(welded), id) != std::end(welded);
        auto* joint = block->GetComponent<FixedJoint2D>();
        EXPECT_EQ(joint != nullptr, wanted) << path;
        if (joint) {
            EXPECT_TRUE(joint->autoConfigureConnectedAnchor()) << path;
            EXPECT_GT(joint->breakForce(), 0) << path;
            // An infinite limit would be a weld that no load can break.
            EXPECT_TRUE(std::isfinite(joint->breakForce())) << path;
            EXPECT_TRUE(std::isfinite(joint->breakTorque())) << path;
        }
    }
}

// An RPG rocket does 48 to 65 to each block it hits: bricks take three, glass one, tempered
// glass two, and steel and iron survive several.
struct HitsCase {
    NodeID kind;
    // fewest belongs to the strongest hit of 65, most to the weakest of 48.
    int fewest, most;
};

TEST_F(TemplateBlocksTest, RpgHitsToBreakEachMaterial) {
    const HitsCase cases[] = {{NodeID::BrickWall, 3, 3},     {NodeID::BrickBlock, 3, 4},
                              {NodeID::StoneWall, 3, 4},     {NodeID::Glass, 1, 1},
                              {NodeID::TemperedGlass, 2, 2}, {NodeID::ConcretePillar, 4, 5},
                              {NodeID::RedIronPillar, 7, 9}, {NodeID::SteelBlock, 16, 21},
                              {NodeID::Bottle1, 1, 1},       {NodeID::WoodenPoles, 2, 2}};
    for (const HitsCase& c : cases) {
        std::string path = DataBlock::blocksPrefabsPath().at(c.kind);
        ObjectTemplate t = Resources::Template(path);
        ASSERT_TRUE(t) << path;
        // Health is read from the first component, so its place in the template matters. A missing
        // maxHealth gives 0 and so 0 hits, which fails each case.
        float health = t.tree()["components"][0].value("maxHealth", 0.0f);
        // Together the two roundings pin health to a range. For BrickWall, 3 hits at 65 need more
        // than 130 and 3 hits at 48 need at most 144, so 140 passes while 150 would take a fourth
        // weak hit.
        EXPECT_EQ(int(std::ceil(health / 65)), c.fewest) << path << " health " << health;
        EXPECT_EQ(int(std::ceil(health / 48)), c.most) << path << " health " << health;
    }
}

}  // namespace
