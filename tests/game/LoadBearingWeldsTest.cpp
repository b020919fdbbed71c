/*
 * Builds a column of twelve walls, each joined to the one below and the lowest to the ground, and
 * checks how LoadBearingWelds::Strengthen changes the joints' break limits. The limits are read
 * before the call and compared with those after it. The column is then switched on and simulated,
 * to see that its joints survive its real weight.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/resources/Instantiate.h"
#include "game/maps/LoadBearingWelds.h"
#include "tests/game/TemplateWorld.h"

namespace {

using engine::FixedJoint2D;
using engine::GameObject;
using engine::Quat;
using engine::Rigidbody2D;
using engine::Vec3;

class LoadBearingWeldsTest : public TemplateWorld {};

// A column of walls welded one on another to the ground, as maps are wired: the foot weld
// carries the whole column, so it is made strong enough for it; the top keeps its template's.
TEST_F(LoadBearingWeldsTest, EachWeldHoldsAtLeastTheWeightHungOnIt) {
    constexpr int kRows = 12;
    GameObject* ground = Ground();
    GameObject* map = GameObject::Create("map");
    // Stays inactive until every joint is wired and strengthened, so no block starts with a
    // half-made connection.
    map->SetActive(false);
    std::vector<CreatedBlock> blocks;
    for (int y = 0; y < kRows; ++y) {
        GameObject* block =
            engine::Instantiate("Blocks/BrickWall", Vec3{0, kGroundY + 2 + 4.0f * y, 0}, Quat::Identity(), map);
        ASSERT_NE(block, nullptr);
        GameObject* below = y ? blocks.back().object : ground;
        auto* weld = block->GetComponent<FixedJoint2D>();
        weld->SetConnectedBody(below->GetComponent<Rigidbody2D>());
        weld->SetAnchor({0, -2});
        blocks.push_back({block, nullptr});
    }
    auto joint = [&](int y) { return blocks[y].object->GetComponent<FixedJoint2D>(); };
    const float force = joint(0)->breakForce(), torque = joint(0)->breakTorque();
    const float weight = blocks[0].object->GetComponent<Rigidbody2D>()->mass() * 9.81f;
    const float k = LoadBearingWelds::kStrengthPerCarriedWeight;
    ASSERT_LT(force, k * kRows * weight) << "the foot weld should gain from what it carries";

    LoadBearingWelds::Strengthen(blocks);
    for (int y = 0; y < kRows; ++y) {
        // Row y carries itself and the rows above it: 12 block weights at y = 0, one at y = 11. A
        // weld already stronger than its load keeps its force.
        float carried = k * (kRows - y) * weight;
        EXPECT_NEAR(joint(y)->breakForce(), std::max(force, carried), 1e-3f * carried) << y;
        // Torque must grow by the same factor as force.
        EXPECT_NEAR(joint(y)->breakTorque() / torque, joint(y)->breakForce() / force, 1e-3f) << y;
    }
    EXPECT_FLOAT_EQ(joint(kRows - 1)->breakForce(), force);

    map->SetActive(true);
    Seconds(5);
    for (int y = 0; y < kRows; ++y) EXPECT_NE(joint(y), nullptr) << "weld " << y << " broke";
}

}  // namespace
