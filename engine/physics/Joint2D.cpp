/*
 * Keeps one Box2D joint in line with its component's settings and enabled state. Changing bodies,
 * anchors or the collision flag goes through Recreate, which drops the joint and queues the
 * component on the world's pending list. PhysicsWorld then calls TryMake before its next step,
 * which resolves both bodies and anchors and asks the subclass's Make for the joint. Break force
 * and torque need no rebuild, since PhysicsWorld reads them after the step.
 */
#include "engine/physics/Joint2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_joint.h>
#include <box2d/b2_world.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/WorldLimits.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/FieldReader.h"

namespace engine {

Joint2D::~Joint2D() {
    DestroyJoint();
    if (PhysicsWorld* world = PhysicsWorld::Current())
        PhysicsWorld::Delist(world->pendingJoints_, this, &Joint2D::pendingSlot_);
}

void Joint2D::SetConnectedBody(Rigidbody2D* body) {
    connectedBody_ = body;
    // Remembers that a body was asked for, so that TryMake can tell a joint to the world from one
    // whose connected body has since been destroyed.
    wantsConnectedBody_ = body != nullptr;
    Recreate();
}

void Joint2D::SetAnchor(Vec2 anchor) {
    if (!WorldLimits::InReach(anchor))
        return WorldLimits::Refuse("a joint anchor", gameObject()->name());
    anchor_ = anchor;
    Recreate();
}

void Joint2D::SetConnectedAnchor(Vec2 anchor) {
    if (!WorldLimits::InReach(anchor))
        return WorldLimits::Refuse("a joint anchor", gameObject()->name());
    connectedAnchor_ = anchor;
    // Left on, TryMake would overwrite the given anchor with one worked out from the current pose.
    autoConfigure_ = false;
    Recreate();
}

void Joint2D::SetBreakForce(float force) {
    breakForce_ = force;
    // The world's weakest limit lets CheckJointBreaks skip strong joints early, so it must not
    // stay above a live joint's own limit. For a joint not yet made, TryMake lowers it.
    if (PhysicsWorld* world = PhysicsWorld::Current(); world && joint_)
        world->weakestBreakForce_ = std::min(world->weakestBreakForce_, force);
}

void Joint2D::SetBreakTorque(float torque) {
    breakTorque_ = torque;
    if (PhysicsWorld* world = PhysicsWorld::Current(); world && joint_)
        world->weakestBreakTorque_ = std::min(world->weakestBreakTorque_, torque);
}

void Joint2D::SetEnableCollision(bool value) {
    enableCollision_ = value;
    Recreate();
}

Vec2 Joint2D::reactionForce() const {
    if (!joint_) return {};
    // Box2D turns the last step's impulse into a force with the inverse step: at 0.02 s the factor
    // is 50.
    b2Vec2 f = joint_->GetReactionForce(1.0f / Time::fixedDeltaTime);
    return {f.x, f.y};
}

float Joint2D::reactionTorque() const {
    return joint_ ? joint_->GetReactionTorque(1.0f / Time::fixedDeltaTime) : 0;
}

void Joint2D::OnEnable() {
    Recreate();
}

void Joint2D::OnDisable() {
    DestroyJoint();
    if (PhysicsWorld* world = PhysicsWorld::Current())
        PhysicsWorld::Delist(world->pendingJoints_, this, &Joint2D::pendingSlot_);
}

void Joint2D::OnDestroy() {
    OnDisable();
}

void Joint2D::Recreate() {
    DestroyJoint();
    PhysicsWorld* world = PhysicsWorld::Current();
    if (!world || broken_ || !isActiveAndEnabled()) return;
    // Made at the next step, once every moved body sits where its object is.
    PhysicsWorld::Enlist(world->pendingJoints_, this, &Joint2D::pendingSlot_);
}

Joint2D::Readiness Joint2D::TryMake() {
    if (broken_ || !isActiveAndEnabled()) return Readiness::Never;
    PhysicsWorld* world = PhysicsWorld::Current();
    GameObject* go = gameObject();
    if (!ownBody_) ownBody_ = go->GetComponent<Rigidbody2D>();
    Rigidbody2D* own = ownBody_.get();
    if (!own) return Readiness::Never;
    Rigidbody2D* connected = connectedBody_.get();
    // A lost body must not fall through to the ground body below, which would pin this one to the
    // world.
    if (wantsConnectedBody_ && !connected) return Readiness::Never;
    b2Body* ownBody = own->body();
    b2Body* otherBody = connected ? connected->body() : world->groundBody();
    // Wait keeps the joint on the pending list for another try at the next step, while Never and
    // Made take it off.
    if (!ownBody || !otherBody || !ownBody->IsEnabled() || !otherBody->IsEnabled())
        return Readiness::Wait;
    if (ownBody == otherBody) return Readiness::Never;

    Vec2 ownAnchor = go->TransformPoint(Vec3(anchor_)).xy();
    if (autoConfigure_)
        connectedAnchor_ =
            connected ? connected->gameObject()->InverseTransformPoint(Vec3(ownAnchor)).xy()
                      : ownAnchor;
    Vec2 otherAnchor = connected
                           ? connected->gameObject()->TransformPoint(Vec3(connectedAnchor_)).xy()
                           : connectedAnchor_;
    joint_ = Make(world->world(), otherBody, ownBody, ownAnchor, otherAnchor);
    // SayGoodbye and CheckJointBreaks find their way back to the component through this pointer.
    joint_->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
    world->weakestBreakForce_ = std::min(world->weakestBreakForce_, breakForce_);
    world->weakestBreakTorque_ = std::min(world->weakestBreakTorque_, breakTorque_);
    return Readiness::Made;
}

void Joint2D::DestroyJoint() {
    if (!joint_) return;
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->world().DestroyJoint(joint_);
    joint_ = nullptr;
}

void Joint2D::Break() {
    // Keeps Recreate and TryMake from bringing the joint back in the time before PhysicsWorld
    // delivers the break and destroys the component.
    broken_ = true;
    DestroyJoint();
}

void Joint2D::ReadCommon(const FieldReader& r) {
    r.Read("anchor", anchor_);
    r.Read("connectedAnchor", connectedAnchor_);
    r.Read("autoConfigureConnectedAnchor", autoConfigure_);
    r.Read("breakForce", breakForce_);
    r.Read("breakTorque", breakTorque_);
    r.Read("enableCollision", enableCollision_);
    // The body may be added after this component; look it up once the tree is complete.
    r.ReadPath("connectedBody", [this, r](GameObject& target) {
        if (auto* body = target.GetComponent<Rigidbody2D>()) {
            connectedBody_ = body;
            wantsConnectedBody_ = true;
        } else {
            r.Report("connectedBody", "names '" + target.name() + "', which has no Rigidbody2D");
        }
    });
}

}  // namespace engine
