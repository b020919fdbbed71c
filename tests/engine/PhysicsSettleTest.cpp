// Islands that have come to rest are sent to sleep even when Box2D's own rule would keep them
// awake, and nothing that is still on its way is stopped.

#include <box2d/b2_body.h>

#include <vector>

#include "PhysicsTest.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/HingeJoint2D.h"

namespace physics_test {
namespace {

class PhysicsSettleTest : public PhysicsTest {
protected:
    // A tower of 1 m blocks, `columns` wide, each welded to the one below and the one on its
    // left; the lowest row rests on what is under it.
    std::vector<GameObject*> WeldedTower(Vec2 foot, int storeys, int columns = 4) {
        std::vector<GameObject*> blocks;
        for (int y = 0; y < storeys; ++y)
            for (int x = 0; x < columns; ++x) {
                GameObject* b = Box("block", {foot.x + x - (columns - 1) * 0.5f, foot.y + y + 0.5f},
                                    {1, 1}, BodyType::Dynamic);
                if (y > 0)
                    b->AddComponent<FixedJoint2D>()->SetConnectedBody(
                        Body(blocks[blocks.size() - columns]));
                if (x > 0) b->AddComponent<FixedJoint2D>()->SetConnectedBody(Body(blocks.back()));
                blocks.push_back(b);
            }
        return blocks;
    }
    static int Awake(const std::vector<GameObject*>& blocks) {
        int n = 0;
        for (GameObject* g : blocks) n += Body(g)->IsAwake();
        return n;
    }
    // Six seconds on, it is awake and has gone at least `travel` along its path.
    void ExpectKeepsGoing(GameObject* mover, float travel) {
        Vec3 last = mover->position();
        float travelled = 0;
        for (int i = 0; i < int(6 / Time::fixedDeltaTime); ++i) {
            Steps(1);
            travelled += Vec3::Distance(mover->position(), last);
            last = mover->position();
        }
        EXPECT_TRUE(Body(mover)->IsAwake());
        EXPECT_GT(travelled, travel);
        EXPECT_EQ(world.SettledBodyCount(), 0);
    }
    // Set rocking, as a blast nearby leaves a building.
    static void Sway(const std::vector<GameObject*>& blocks) {
        for (GameObject* b : blocks) Body(b)->SetVelocity({0.1f, 0});
    }
};

TEST_F(PhysicsSettleTest, SwayingWeldedTowerGoesToSleepUpright) {
    Ground();
    std::vector<GameObject*> tower = WeldedTower({0, 0}, 12);
    Seconds(1);
    const float topAt = tower.back()->position().x;
    Sway(tower);
    // Box2D alone still has it rocking by a centimetre or two each way at this point.
    Seconds(14);
    EXPECT_EQ(Awake(tower), 0);
    EXPECT_GT(world.SettledBodyCount(), 0);
    EXPECT_NEAR(tower.back()->position().x, topAt, 0.02f) << "at rest where it stood";
    EXPECT_EQ(world.BrokenJointCount(), 0);
}

// Slower than a swaying building, but always the same way.
TEST_F(PhysicsSettleTest, SlowSlideKeepsGoing) {
    Ground()->GetComponent<Collider2D>()->SetFriction(0);
    GameObject* box = Box("slider", {0, 0.5f}, {1, 1}, BodyType::Dynamic);
    box->GetComponent<Collider2D>()->SetFriction(0);
    Body(box)->SetVelocity({0.05f, 0});
    ExpectKeepsGoing(box, 0.25f);
}

// A lamp on its hinge, swinging a few centimetres each way.
TEST_F(PhysicsSettleTest, SmallSwingKeepsSwinging) {
    GameObject* lamp = Box("lamp", {0, 4}, {0.2f, 0.2f}, BodyType::Dynamic);
    lamp->AddComponent<HingeJoint2D>()->SetAnchor({0, 1});
    Body(lamp)->SetVelocity({0.15f, 0});
    ExpectKeepsGoing(lamp, 0.5f);
}

TEST_F(PhysicsSettleTest, SettledTowerFallsWhenItsFloorGoes) {
    Ground();
    GameObject* floor = Box("floor", {0, 2.5f}, {6, 1}, BodyType::Static);
    std::vector<GameObject*> tower = WeldedTower({0, 3}, 12);
    Seconds(1);
    Sway(tower);
    Seconds(14);
    ASSERT_EQ(Awake(tower), 0);
    ASSERT_GT(world.SettledBodyCount(), 0);

    GameObject::Destroy(floor);
    Seconds(0.5f);
    EXPECT_LT(tower.front()->position().y, 3.0f) << "fell once its floor went";
    EXPECT_EQ(Awake(tower), int(tower.size()));
}

}  // namespace
}  // namespace physics_test
