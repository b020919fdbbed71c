/*
 * Feeds physics poses, pushes and anchors that are NaN, infinite or finite but too large, and
 * checks that each is refused with an error in the log instead of reaching Box2D. The log is
 * captured before the bad values go in, and the world is stepped afterwards, so that a value which
 * slipped through would show up in the simulation as well as in the count.
 */
#include <limits>

#include "PhysicsTest.h"
#include "engine/core/Log.h"
#include "engine/core/WorldLimits.h"
#include "engine/physics/FixedJoint2D.h"

namespace physics_test {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

class PhysicsLimitsTest : public PhysicsTest {};

// Box2D aborts the process on a body made at a non-finite pose; the door refuses it instead.
TEST_F(PhysicsLimitsTest, ABodyAtANonFiniteOrFarPoseIsRefusedWithALogLine) {
    // The third pose is finite: 2e5 is refused for being too far out, not for being NaN or
    // infinite.
    for (Vec2 bad : {Vec2{kNaN, 0}, Vec2{0, kInf}, Vec2{2e5f, 0}}) {
        LogCapture log;
        GameObject* box = Box("debris", bad, {1, 1}, BodyType::Dynamic);
        EXPECT_EQ(Body(box)->body(), nullptr);
        EXPECT_TRUE(log.Contains("refused a body at its pose of 'debris'", LogLevel::Error));
        Steps(2);
    }
    // One unit inside the limit must still get a body, which pins the refusal to the far side of
    // kReach.
    GameObject* fine = Box("fine", {WorldLimits::kReach - 1, 0}, {1, 1}, BodyType::Dynamic);
    EXPECT_NE(Body(fine)->body(), nullptr);
}

// Each push that reaches Box2D is checked; a refused one leaves the body as it was.
TEST_F(PhysicsLimitsTest, NonFinitePushesMovesAndAnchorsLeaveTheBodyAsItWas) {
    world.SetGravity({0, 0});
    GameObject* box = Box("box", {0, 0}, {1, 1}, BodyType::Dynamic);
    GameObject* post = Box("post", {0, 1}, {1, 1}, BodyType::Kinematic);
    auto* joint = box->AddComponent<FixedJoint2D>();
    joint->SetConnectedBody(Body(post));
    Rigidbody2D* body = Body(box);
    Steps(1);
    LogCapture log;
    body->SetVelocity({kNaN, 0});
    body->SetAngularVelocity(kInf);
    body->AddForce({0, kInf});
    // 2e9 is a finite number, so only a limit on size can refuse it; the same goes for the 3e5
    // anchor below.
    body->AddForce({2e9f, 0}, ForceMode2D::Impulse);
    body->AddForceAtPosition({1, 0}, {kNaN, 0});
    body->AddTorque(kNaN);
    body->MovePosition({kInf, 0});
    joint->SetAnchor({0, kNaN});
    joint->SetConnectedAnchor({3e5f, 0});
    box->SetPosition({kNaN, 0, 0});
    Steps(3);
    // Ten refused calls make ten lines, so the NaN position counts once although three steps
    // follow it.
    EXPECT_EQ(log.Count(LogLevel::Error), 10);
    EXPECT_TRUE(IsFinite(body->position()));
    EXPECT_NEAR(body->position().x, 0, 1e-3f);
    EXPECT_TRUE(std::isfinite(body->angularVelocity()));
    EXPECT_EQ(joint->anchor(), (Vec2{}));
}

}  // namespace
}  // namespace physics_test
