/*
 * Keeps a steady push and turn acting on the object's Rigidbody2D. OnEnable looks the body up and
 * enlists the component with the current PhysicsWorld, OnDisable delists it, and Apply hands the
 * stored values to Box2D.
 */
#include "engine/physics/ConstantForce2D.h"

#include <box2d/b2_body.h>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/FieldReader.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(ConstantForce2D, "ConstantForce2D")

void ConstantForce2D::OnEnable() {
    body_ = gameObject()->GetComponent<Rigidbody2D>();
    if (PhysicsWorld* world = PhysicsWorld::Current())
        PhysicsWorld::Enlist(world->constantForces_, this, &ConstantForce2D::worldSlot_);
}

void ConstantForce2D::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Current())
        PhysicsWorld::Delist(world->constantForces_, this, &ConstantForce2D::worldSlot_);
}

void ConstantForce2D::Apply() {
    Rigidbody2D* rb = body_.get();
    b2Body* body = rb ? rb->body() : nullptr;
    // Without a live, enabled Box2D body the call does nothing.
    if (!body || !body->IsEnabled()) return;
    // Zero pushes nothing and must not keep a resting body awake.
    if (force_.LengthSquared() > 0 || relativeForce_.LengthSquared() > 0) {
        // Turned by the body's present angle: at 90 degrees a relative force of (1, 0) pushes
        // along world (0, 1).
        b2Vec2 relative = b2Mul(body->GetTransform().q, b2Vec2(relativeForce_.x, relativeForce_.y));
        body->ApplyForceToCenter(b2Vec2(force_.x, force_.y) + relative, true);
    }
    // Tested apart from the forces, so a torque works alone.
    if (torque_ != 0) body->ApplyTorque(torque_, true);
}

void ConstantForce2D::Read(const nlohmann::json& fields, TemplateContext& ctx) {
    const FieldReader r(fields, ctx);
    r.Read("force", force_);
    r.Read("relativeForce", relativeForce_);
    r.Read("torque", torque_);
}

}  // namespace engine
