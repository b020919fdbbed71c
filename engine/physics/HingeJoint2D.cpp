/*
 * Joins two bodies with a Box2D revolute joint that can have angle limits and a motor. The
 * settings live in the component and reach Box2D in two ways: Make writes them into the definition
 * of a new joint, and the setters pass them to an existing one through ApplySettings and
 * Configure. A new setting has to be added to both. The component works in degrees and Box2D in
 * radians, so values are converted on the way in and out.
 */
#include "engine/physics/HingeJoint2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_revolute_joint.h>
#include <box2d/b2_world.h>

#include <algorithm>

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/FieldReader.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(HingeJoint2D, "HingeJoint2D")

b2Joint* HingeJoint2D::Make(b2World& world, b2Body* connected, b2Body* own, Vec2 ownAnchor,
                            Vec2 connectedAnchor) {
    b2RevoluteJointDef def;
    def.bodyA = connected;
    def.bodyB = own;
    def.localAnchorA = connected->GetLocalPoint({connectedAnchor.x, connectedAnchor.y});
    def.localAnchorB = own->GetLocalPoint({ownAnchor.x, ownAnchor.y});
    // The pose at creation becomes angle zero. With limits of -30 and 45 and bodies 90 degrees
    // apart at that moment, the difference may range from 60 to 135.
    def.referenceAngle = own->GetAngle() - connected->GetAngle();
    def.collideConnected = enableCollision();
    // Set in the definition rather than on the made joint: the joint's setters wake both
    // bodies, and a ragdoll built asleep must stay asleep.
    def.lowerAngle = LowerRadians();
    def.upperAngle = UpperRadians();
    def.enableLimit = useLimits_;
    def.motorSpeed = motor_.motorSpeed * kDeg2Rad;
    def.maxMotorTorque = motor_.maxMotorTorque;
    def.enableMotor = useMotor_;
    return world.CreateJoint(&def);
}

// Box2D insists on lower <= upper.
float HingeJoint2D::LowerRadians() const {
    // Limits of 45 and -30 give a lower bound of -30 degrees here; limits_ itself stays as it was
    // set.
    return std::min(limits_.min, limits_.max) * kDeg2Rad;
}

float HingeJoint2D::UpperRadians() const {
    return std::max(limits_.min, limits_.max) * kDeg2Rad;
}

void HingeJoint2D::Configure(b2RevoluteJoint* joint) const {
    joint->SetLimits(LowerRadians(), UpperRadians());
    joint->EnableLimit(useLimits_);
    joint->SetMotorSpeed(motor_.motorSpeed * kDeg2Rad);
    joint->SetMaxMotorTorque(motor_.maxMotorTorque);
    joint->EnableMotor(useMotor_);
}

void HingeJoint2D::ApplySettings() {
    // With no joint yet the stored settings simply wait for Make. The cast relies on Make creating
    // nothing but revolute joints.
    if (auto* joint = static_cast<b2RevoluteJoint*>(this->joint())) Configure(joint);
}

void HingeJoint2D::SetUseLimits(bool value) {
    useLimits_ = value;
    ApplySettings();
}

void HingeJoint2D::SetLimits(JointAngleLimits2D limits) {
    limits_ = limits;
    ApplySettings();
}

void HingeJoint2D::SetUseMotor(bool value) {
    useMotor_ = value;
    ApplySettings();
}

void HingeJoint2D::SetMotor(JointMotor2D motor) {
    motor_ = motor;
    ApplySettings();
}

float HingeJoint2D::jointAngle() const {
    auto* joint = static_cast<b2RevoluteJoint*>(this->joint());
    // Zero is also the answer when there is no joint.
    return joint ? joint->GetJointAngle() * kRad2Deg : 0;
}

float HingeJoint2D::jointSpeed() const {
    auto* joint = static_cast<b2RevoluteJoint*>(this->joint());
    // Own body's spin relative to the connected one, positive for counter-clockwise, in degrees
    // per second.
    return joint ? joint->GetJointSpeed() * kRad2Deg : 0;
}

void HingeJoint2D::Read(const nlohmann::json& fields, TemplateContext& ctx) {
    const FieldReader r(fields, ctx);
    ReadCommon(r);
    // Written straight to the members without ApplySettings, so these values reach Box2D at Make
    // or at the next setter call.
    r.Read("useLimits", useLimits_);
    r.Read("lowerAngle", limits_.min);
    r.Read("upperAngle", limits_.max);
    r.Read("useMotor", useMotor_);
    r.Read("motorSpeed", motor_.motorSpeed);
    r.Read("maxMotorTorque", motor_.maxMotorTorque);
}

}  // namespace engine
