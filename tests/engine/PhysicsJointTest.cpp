/*
 * Checks fixed and hinge joints from creation to removal: breaking under load, holding within
 * limits, following activation and enabling, and leaving sleeping bodies asleep. A joint with no
 * connected body holds its object to the world itself. Tests build boxes, wire the joints, step
 * the world and then look at positions, at the joint's own state and at the world's counts of live
 * and broken joints. Those two counts tell a joint that broke from one that was merely stopped.
 */
#include <box2d/b2_body.h>

#include <cmath>

#include "PhysicsTest.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/HingeJoint2D.h"

namespace physics_test {
namespace {

class PhysicsJointTest : public PhysicsTest {};

// Records what the joint looked like when its break was reported.
class BreakWitness : public Behaviour {
public:
    // The facts are copied during the callback because the joint is removed at the end of the
    // frame, and a test looking afterwards could no longer ask it.
    void OnJointBreak2D(Joint2D& joint) override {
        ++breaks;
        stillAttached = gameObject()->GetComponent<Joint2D>() == &joint;
        connectedWasGround = joint.connectedBody() == nullptr;
    }
    int breaks = 0;
    bool stillAttached = false;
    bool connectedWasGround = false;
};

TEST_F(PhysicsJointTest, OverloadedJointReportsItsBreakThenGoes) {
    GameObject* weight = Box("weight", {0, 5}, {1, 1}, BodyType::Dynamic);
    // Mass 10 under gravity of about 9.81 gives the 98 N that exceeds the limit of 50.
    Body(weight)->SetMass(10);
    auto* joint = weight->AddComponent<FixedJoint2D>();
    joint->SetBreakForce(50);  // the weight pulls about 98 N
    auto* witness = weight->AddComponent<BreakWitness>();
    Steps(1);
    EXPECT_EQ(witness->breaks, 1);
    EXPECT_TRUE(witness->stillAttached);
    EXPECT_TRUE(witness->connectedWasGround);
    EXPECT_EQ(weight->GetComponent<Joint2D>(), nullptr) << "removed at the end of the frame";
    EXPECT_EQ(world.JointCount(), 0);
    EXPECT_EQ(world.BrokenJointCount(), 1);
    Steps(25);
    EXPECT_LT(weight->position().y, 4.0f) << "falls once free";
    // Still one report after 25 more steps: a break is announced once.
    EXPECT_EQ(witness->breaks, 1);
}

// Each case limits one quantity and leaves the other unbreakable, so a failure points at the limit
// in question. The force limit of 200 is about twice the 98 N the weight pulls.
TEST_F(PhysicsJointTest, JointWithinItsLimitsHolds) {
    struct Case {
        const char* name;
        float breakForce, breakTorque;
    };
    for (Case c :
         {Case{"force", 200, Joint2D::kUnbreakable}, Case{"torque", Joint2D::kUnbreakable, 1}}) {
        SCOPED_TRACE(c.name);
        GameObject* weight = Box(c.name, {0, 5}, {1, 1}, BodyType::Dynamic);
        Body(weight)->SetMass(10);
        auto* joint = weight->AddComponent<FixedJoint2D>();
        joint->SetBreakForce(c.breakForce);
        joint->SetBreakTorque(c.breakTorque);
        Steps(50);
        EXPECT_NEAR(weight->position().y, 5, 0.01f);
        EXPECT_TRUE(joint->isConnected());
    }
    EXPECT_EQ(world.BrokenJointCount(), 0);
}

TEST_F(PhysicsJointTest, WeldedWallStandsStillAndSleeps) {
    constexpr int kColumns = 10, kRows = 12;
    constexpr float kWidth = 0.64f, kHeight = 4;
    Ground();
    GameObject* ground = GameObject::Find("ground");
    std::vector<GameObject*> blocks;
    for (int x = 0; x < kColumns; ++x) {
        GameObject* below = nullptr;
        for (int y = 0; y < kRows; ++y) {
            // Blocks are 4 high and centred at 2, 6, 10 and so on, so they stack without gaps.
            // Columns are one width apart, so neighbours touch as well.
            GameObject* b =
                Box("b", {x * kWidth, kHeight * (y + 0.5f)}, {kWidth, kHeight}, BodyType::Dynamic);
            auto* joint = b->AddComponent<FixedJoint2D>();
            // The lowest block of a column has nothing below it and stays welded to the world. The
            // others hang on the block beneath, which makes one joint per block, 120 in all.
            if (below) joint->SetConnectedBody(Body(below));
            joint->SetBreakForce(20000);
            joint->SetBreakTorque(20000);
            blocks.push_back(b);
            below = b;
        }
    }
    (void)ground;
    // The first second lets the wall settle, and drift is measured from there rather than from the
    // poses it was built with.
    Seconds(1);
    std::vector<Vec3> settled;
    for (GameObject* b : blocks) settled.push_back(b->position());
    Seconds(4);
    EXPECT_EQ(world.AwakeBodyCount(), 0) << "every block asleep by the fifth second";
    // Brings the total to a minute, long enough for a slow creep or a late break to show.
    Seconds(55);
    float worst = 0;
    for (size_t i = 0; i < blocks.size(); ++i)
        worst = std::max(worst, Vec3::Distance(blocks[i]->position(), settled[i]));
    EXPECT_LT(worst, 0.01f);
    EXPECT_EQ(world.BrokenJointCount(), 0);
    EXPECT_EQ(world.JointCount(), kColumns * kRows);
}

TEST_F(PhysicsJointTest, JointWiredWhileInactiveIsMadeOnActivation) {
    GameObject* container = GameObject::Create("map");
    // With the parent inactive from the start, its children are inactive too, so the joint is
    // wired before either body exists in the world.
    container->SetActive(false);
    GameObject* anchor = Box("anchor", {0, 5}, {1, 1}, BodyType::Kinematic, container);
    GameObject* hanging = Box("hanging", {1, 5}, {1, 1}, BodyType::Dynamic, container);
    auto* joint = hanging->AddComponent<FixedJoint2D>();
    joint->SetConnectedBody(Body(anchor));
    Steps(5);
    EXPECT_EQ(world.JointCount(), 0);
    EXPECT_EQ(Body(anchor)->body(), nullptr) << "no body before the first activation";

    container->SetActive(true);
    Steps(50);
    EXPECT_TRUE(joint->isConnected());
    EXPECT_NEAR(hanging->position().y, 5, 0.01f);
    // The hanging box is 1 to the right of the anchor box, so its joint point in the anchor's
    // local space is (1, 0).
    EXPECT_NEAR(joint->connectedAnchor().x, 1, 1e-4f) << "taken from the pose when made";
}

// A ragdoll built asleep, as the seated people of a map are, stays asleep while its hinges,
// limits and motor are made: nothing has moved.
TEST_F(PhysicsJointTest, HingeMadeBetweenSleepingBodiesLeavesThemAsleep) {
    Ground();
    GameObject* container = GameObject::Create("seat");
    container->SetActive(false);
    GameObject* hips = Box("hips", {0, 0.5f}, {1, 1}, BodyType::Dynamic, container);
    // A gap of 0.2 separates the boxes, so they do not touch and the hinge is the only link
    // between them.
    GameObject* leg = Box("leg", {1.2f, 0.5f}, {1, 1}, BodyType::Dynamic, container);
    // Has to be set before the container is activated, because activation makes the bodies and
    // they start in this mode.
    for (GameObject* g : {hips, leg}) Body(g)->SetSleepMode(SleepMode::StartAsleep);
    auto* hinge = leg->AddComponent<HingeJoint2D>();
    hinge->SetConnectedBody(Body(hips));
    hinge->SetUseLimits(true);
    // The range includes the starting angle of 0, so the limits have nothing to correct when the
    // hinge is made.
    hinge->SetLimits({-20, 30});
    hinge->SetUseMotor(true);
    hinge->SetMotor({0, 5});

    container->SetActive(true);
    Steps(5);
    ASSERT_TRUE(hinge->isConnected());
    EXPECT_TRUE(Body(hips)->IsSleeping());
    EXPECT_TRUE(Body(leg)->IsSleeping());
}

TEST_F(PhysicsJointTest, InactiveObjectDisablesItsBodyAndItsJointsStop) {
    GameObject* anchor = Box("anchor", {0, 5}, {1, 1}, BodyType::Kinematic);
    GameObject* hanging = Box("hanging", {1.5f, 5}, {1, 1}, BodyType::Dynamic);
    auto* joint = hanging->AddComponent<FixedJoint2D>();
    joint->SetConnectedBody(Body(anchor));
    Steps(10);
    ASSERT_TRUE(joint->isConnected());
    // Remembered so that the later check can tell a disabled body from one that was destroyed.
    int bodies = world.BodyCount();

    anchor->SetActive(false);
    EXPECT_FALSE(Body(anchor)->body()->IsEnabled());
    Steps(25);
    EXPECT_LT(hanging->position().y, 4.0f) << "the joint no longer holds";
    EXPECT_EQ(world.BrokenJointCount(), 0) << "a stopped joint is not a broken one";
    EXPECT_EQ(world.BodyCount(), bodies) << "disabled, not destroyed";

    hanging->SetActive(false);
    // The hanging box comes back while its anchor is still inactive, so the joint cannot be made
    // at this point. It has to follow once the anchor is active again.
    hanging->SetActive(true);
    anchor->SetActive(true);
    Steps(1);
    EXPECT_TRUE(joint->isConnected()) << "made again after re-enabling";
}

TEST_F(PhysicsJointTest, SleepingBodyFallsWhenWhatHoldsItIsDeactivated) {
    GameObject* anchor = Box("anchor", {0, 5}, {1, 1}, BodyType::Dynamic);
    // Made dynamic first so that the anchor has a rigidbody to connect to, then switched to Static
    // so that it does not fall.
    Body(anchor)->SetBodyType(BodyType::Static);
    GameObject* hanging = Box("hanging", {0, 4}, {1, 1}, BodyType::Dynamic);
    hanging->AddComponent<FixedJoint2D>()->SetConnectedBody(Body(anchor));
    Steps(1);
    // One step has passed, so the joint is in use when the body is put to sleep. Losing the anchor
    // must then wake the body, since a sleeping one is not moved by gravity.
    Body(hanging)->Sleep();
    Steps(10);
    ASSERT_TRUE(Body(hanging)->IsSleeping());

    anchor->SetActive(false);
    Steps(25);
    EXPECT_LT(hanging->position().y, 3.0f);
}

TEST_F(PhysicsJointTest, DisabledJointCutsLooseAndEnabledOneHoldsAgain) {
    GameObject* weight = Box("weight", {0, 5}, {1, 1}, BodyType::Dynamic);
    auto* joint = weight->AddComponent<FixedJoint2D>();
    Steps(5);
    joint->SetEnabled(false);
    Steps(25);
    float fallen = weight->position().y;
    EXPECT_LT(fallen, 4.5f);
    joint->SetEnabled(true);
    Steps(25);
    // The weld takes the pose at the moment it is made again: the weight neither returns to 5 nor
    // keeps falling with the speed it had.
    EXPECT_NEAR(weight->position().y, fallen, 0.01f) << "welded where it was when re-enabled";
}

TEST_F(PhysicsJointTest, HingeLimitsGivenBackwardsStillLimit) {
    world.SetGravity({0, 0});
    GameObject* arm = Box("arm", {0, 0}, {2, 0.2f}, BodyType::Dynamic);
    auto* hinge = arm->AddComponent<HingeJoint2D>();
    // The hinge is at the left end of the 2-wide arm and has no connected body, so the arm swings
    // about a fixed point in the world.
    hinge->SetAnchor({-1, 0});
    hinge->SetUseLimits(true);
    hinge->SetLimits({30, -30});  // a flipped ragdoll negates its limits
    Body(arm)->SetAngularVelocity(360);
    float widest = 0;
    for (int i = 0; i < 50; ++i) {
        Steps(1);
        // Sampled after each step because the arm may swing back from the limit, and the final
        // angle alone would miss the widest one.
        widest = std::max(widest, std::fabs(hinge->jointAngle()));
    }
    // The check works both ways: an arm locked in place would stay near 0, and one without limits
    // would go well past 30.
    EXPECT_NEAR(widest, 30, 1.5f) << "turns until the limit, and no further";
}

}  // namespace
}  // namespace physics_test
