#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/resources/Instantiate.h"
#include "tests/game/TemplateWorld.h"

using engine::FixedJoint2D;
using engine::GameObject;
using engine::Instantiate;
using engine::PhysicsWorld;
using engine::Quat;
using engine::Rigidbody2D;
using engine::Vec3;

namespace {

constexpr float kWidth = 0.64f, kHeight = 4;

class WallStand : public TemplateWorld {
protected:
    // Brick walls edge to edge under an inactive container, each welded at its foot to the one
    // below and the bottom row to the ground, then activated at once: how maps are built.
    void BuildWall(int columns, int rows) {
        GameObject* ground = Ground();
        GameObject* map = GameObject::Create("map");
        map->SetActive(false);
        for (int x = 0; x < columns; ++x) {
            std::vector<GameObject*> column;
            for (int y = 0; y < rows; ++y) {
                GameObject* block =
                    Instantiate("Blocks/BrickWall", StartOf(x, y), Quat::Identity(), map);
                ASSERT_NE(block, nullptr);
                auto* joint = block->GetComponent<FixedJoint2D>();
                ASSERT_NE(joint, nullptr);
                GameObject* below = y ? column.back() : ground;
                joint->SetConnectedBody(below->GetComponent<Rigidbody2D>());
                joint->SetAnchor({0, -kHeight / 2});
                column.push_back(block);
            }
            wall.push_back(column);
        }
        map->SetActive(true);
    }
    static Vec3 StartOf(int x, int y) { return {x * kWidth, kGroundY + kHeight * (y + 0.5f), 0}; }
    PhysicsWorld& world() { return engine.physics(); }

    std::vector<std::vector<GameObject*>> wall;
};

struct WallCase {
    const char* name;
    int columns, rows;
    bool woken;  // something knocked it at load, so it must settle by itself
};

class WallStandTest : public WallStand, public ::testing::WithParamInterface<WallCase> {};

TEST_P(WallStandTest, StandsStillForAMinuteThenTheColumnOverARemovedBlockFalls) {
    const WallCase& c = GetParam();
    BuildWall(c.columns, c.rows);
    Seconds(0.1f);
    if (c.woken)
        for (auto& column : wall)
            for (GameObject* b : column) b->GetComponent<Rigidbody2D>()->WakeUp();

    Seconds(60);
    EXPECT_EQ(world().BrokenJointCount(), 0);
    EXPECT_EQ(world().JointCount(), c.columns * c.rows);
    EXPECT_EQ(world().AwakeBodyCount(), 0) << "a standing wall goes to sleep";
    for (int x = 0; x < c.columns; ++x)
        for (int y = 0; y < c.rows; ++y)
            EXPECT_LT(Vec3::Distance(wall[x][y]->position(), StartOf(x, y)), 0.01f)
                << "block " << x << ", " << y;

    int knocked = c.columns > 1 ? 1 : 0;
    wall[knocked][0]->SetActive(false);
    Seconds(3);
    for (int y = 1; y < c.rows; ++y)
        EXPECT_LT(wall[knocked][y]->position().y, StartOf(knocked, y).y - 1)
            << "block " << y << " of the column still hangs in the air";
}

INSTANTIATE_TEST_SUITE_P(Walls, WallStandTest,
                         ::testing::Values(WallCase{"FourBySixAsleep", 4, 6, false},
                                           WallCase{"FourBySixWoken", 4, 6, true},
                                           WallCase{"ColumnOfTwelveWoken", 1, 12, true}),
                         [](const auto& info) { return info.param.name; });

// A blast sets the velocity of what it hits: 20 u/s from the weakest weapon, 70 from an RPG.
// Either tears a wall block off the weld that holds it; an RPG also off the one above.
struct BlastCase {
    const char* name;
    float speed;
    bool tearsWeldAbove;
};

class WallBlastTest : public WallStand, public ::testing::WithParamInterface<BlastCase> {};

TEST_P(WallBlastTest, ThrownBlockTearsOffItsWeld) {
    BuildWall(1, 4);
    Seconds(1);
    wall[0][1]->GetComponent<Rigidbody2D>()->SetVelocity({GetParam().speed, 0});
    Seconds(0.1f);
    EXPECT_EQ(wall[0][1]->GetComponent<FixedJoint2D>(), nullptr) << "its own weld held";
    EXPECT_EQ(wall[0][2]->GetComponent<FixedJoint2D>() == nullptr, GetParam().tearsWeldAbove);
}

INSTANTIATE_TEST_SUITE_P(Blasts, WallBlastTest,
                         ::testing::Values(BlastCase{"Weakest", 20, false},
                                           BlastCase{"Rpg", 70, true}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
