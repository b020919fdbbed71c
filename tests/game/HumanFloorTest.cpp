// People walking on a welded floor of building blocks: the floor goes to sleep under them,
// and a floor that is hit carries them again.

#include <box2d/b2_body.h>

#include <algorithm>
#include <vector>

#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/game/HumanTestKit.h"

namespace human_test {
namespace {

class HumanFloorTest : public HumanTest {
protected:
    // A row of heavy 2 m blocks lying on the ground, each welded to the one before, their tops
    // at y = 0.5.
    std::vector<GameObject*> WeldedFloor(int count) {
        Floor({0, 0}, 400, 0, "ground");
        std::vector<GameObject*> blocks;
        for (int i = 0; i < count; ++i) {
            GameObject* g = GameObject::Create("block");
            g->SetLayer(engine::Layers::NameToLayer("building1"));
            g->SetPosition({(i - count / 2) * 2.0f, 0.25f, 0});
            g->AddComponent<engine::Rigidbody2D>();
            auto* box = g->AddComponent<engine::BoxCollider2D>();
            box->SetSize({2, 0.5f});
            box->SetDensity(20);
            if (!blocks.empty())
                g->AddComponent<engine::FixedJoint2D>()->SetConnectedBody(
                    blocks.back()->GetComponent<engine::Rigidbody2D>());
            blocks.push_back(g);
        }
        return blocks;
    }
    static int Awake(const std::vector<GameObject*>& blocks) {
        int n = 0;
        for (GameObject* g : blocks) n += g->GetComponent<engine::Rigidbody2D>()->IsAwake();
        return n;
    }
};

TEST_F(HumanFloorTest, AWalkerLetsTheWeldedFloorUnderItSleep) {
    std::vector<GameObject*> floor = WeldedFloor(12);
    HumanControl* h = Spawn({0, 0.5f});
    ASSERT_NE(h, nullptr);
    const Vec2 start = HeadAt(h);
    float farthest = 0;
    int awakeAtTheEnd = 0;
    for (int i = 0; i < int(12 / kFrame); ++i) {
        Frames(1);
        farthest = std::max(farthest, std::abs(HeadAt(h).x - start.x));
        if (i >= int(10 / kFrame)) awakeAtTheEnd += Awake(floor);
    }
    EXPECT_EQ(awakeAtTheEnd, 0) << "block-frames awake over the last two seconds";
    EXPECT_GE(farthest, 1.0f) << "walked";
    EXPECT_TRUE(Upright(h));
    EXPECT_GT(HeadAt(h).y, start.y - 0.3f) << "still on the floor";
}

TEST_F(HumanFloorTest, AFloorThatIsHitCarriesItsWalkerAgain) {
    std::vector<GameObject*> floor = WeldedFloor(3);
    HumanControl* h = Spawn({0, 0.5f});
    ASSERT_NE(h, nullptr);
    Seconds(4);
    ASSERT_EQ(Awake(floor), 0);
    // Lifted together: the walker rides up with them instead of staying on a copy.
    for (GameObject* g : floor) g->GetComponent<engine::Rigidbody2D>()->SetVelocity({0, 4});
    const float headBefore = HeadAt(h).y, floorBefore = floor[1]->position().y;
    float lift = 0, rise = 0;
    for (int i = 0; i < int(0.3f / kFrame); ++i) {
        Frames(1);
        lift = std::max(lift, floor[1]->position().y - floorBefore);
        rise = std::max(rise, HeadAt(h).y - headBefore);
    }
    ASSERT_GT(lift, 0.1f);
    EXPECT_GT(rise, lift) << "the floor lifted its walker";
    Seconds(4);
    EXPECT_TRUE(Upright(h));
    EXPECT_GT(HeadAt(h).y - floor[1]->position().y, 1.5f) << "stands on the floor, not in it";
}

}  // namespace
}  // namespace human_test
