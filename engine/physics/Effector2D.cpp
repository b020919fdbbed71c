/*
 * Applies a force field to what overlaps the object's trigger colliders. Apply walks Box2D's
 * contact lists for touching dynamic bodies, Affects filters them by layer, and Push adds the
 * force that the derived class returns from ForceOn, then damps the motion. The stamp marks
 * colliders already handled, so each run needs a fresh one.
 */
#include "engine/physics/Effector2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/resources/FieldReader.h"

namespace engine {

void Effector2D::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Current())
        PhysicsWorld::Enlist(world->effectors_, this, &Effector2D::worldSlot_);
}

void Effector2D::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Current())
        PhysicsWorld::Delist(world->effectors_, this, &Effector2D::worldSlot_);
}

float Effector2D::Magnitude() const {
    // Only draw a number when there is variation, so fields without it leave the game's
    // random sequence alone.
    return forceVariation_ != 0 ? forceMagnitude_ + Random::Range(0.0f, forceVariation_)
                                : forceMagnitude_;
}

bool Effector2D::Affects(const Collider2D& other) const {
    if (other.isTrigger()) return false;
    int layer = other.gameObject()->layer();
    // The mask replaces the layer matrix rather than adding to it: mask 5 accepts layers 0 and 2.
    if (useColliderMask_) return (static_cast<unsigned>(colliderMask_) >> layer) & 1u;
    return LayerCollisionMatrix::Collides(gameObject()->layer(), layer);
}

void Effector2D::Apply(float dt, uint32_t stamp) {
    GameObject* go = gameObject();
    for (size_t i = 0; i < go->components().size(); ++i) {
        auto* field = dynamic_cast<Collider2D*>(go->components()[i].get());
        if (!field || !field->isTrigger()) continue;
        for (b2Fixture* fixture : field->fixtures_) {
            for (b2ContactEdge* edge = fixture->GetBody()->GetContactList(); edge;
                 edge = edge->next) {
                b2Contact* contact = edge->contact;
                // Box2D keeps contacts for fixtures whose bounding boxes merely overlap; this asks
                // for real overlap.
                if (!contact->IsTouching()) continue;
                // The list belongs to the whole body, so contacts of its other fixtures turn up
                // too and give null here.
                b2Fixture* other = contact->GetFixtureA() == fixture   ? contact->GetFixtureB()
                                   : contact->GetFixtureB() == fixture ? contact->GetFixtureA()
                                                                       : nullptr;
                // Forces have no effect on other body types, and the drag in Push must not slow a
                // kinematic body.
                if (!other || other->GetBody()->GetType() != b2_dynamicBody) continue;
                auto* target = reinterpret_cast<Collider2D*>(other->GetUserData().pointer);
                // A collider made of several fixtures is pushed once.
                if (!target || target->SeenIn(stamp) || !Affects(*target)) continue;
                // The mark holds across all triggers of this object, so a collider inside two of
                // them is pushed once. It is kept per collider, so a body with two colliders in
                // the field is pushed for each.
                target->MarkSeen(stamp);
                Push(*field, *target, dt);
            }
        }
    }
}

void Effector2D::Push(Collider2D& field, Collider2D& other, float dt) {
    b2Body* body = other.body_;
    bool atCollider = forceTarget_ == EffectorSelection::Collider;
    Vec2 target = atCollider ? other.bounds().center()
                             : Vec2{body->GetWorldCenter().x, body->GetWorldCenter().y};
    Vec2 force = ForceOn(field, target);
    if (force.LengthSquared() > 0) {
        if (atCollider)
            body->ApplyForce({force.x, force.y}, {target.x, target.y}, true);
        else
            body->ApplyForceToCenter({force.x, force.y}, true);
    }
    // Dividing by 1 + dt * drag can slow a body but not reverse it, however large the drag: dt
    // 0.02 and drag 5 keep 1 / 1.1, about 91 percent. The force added above is not in this
    // velocity yet, as Box2D applies it during the step.
    if (drag_ > 0)
        body->SetLinearVelocity((1.0f / (1.0f + dt * drag_)) * body->GetLinearVelocity());
    if (angularDrag_ > 0)
        body->SetAngularVelocity(body->GetAngularVelocity() / (1.0f + dt * angularDrag_));
}

void Effector2D::ReadSelection(const FieldReader& r, const char* key, EffectorSelection& out) {
    r.ReadEnum(
        key,
        {{"collider", EffectorSelection::Collider}, {"rigidbody", EffectorSelection::Rigidbody}},
        out);
}

void Effector2D::ReadCommon(const FieldReader& r) {
    // Keys that are absent leave the member defaults in place.
    r.Read("useColliderMask", useColliderMask_);
    r.ReadMask("colliderMask", colliderMask_);
    r.Read("drag", drag_);
    r.Read("angularDrag", angularDrag_);
    r.Read("forceMagnitude", forceMagnitude_);
    r.Read("forceVariation", forceVariation_);
    ReadSelection(r, "forceTarget", forceTarget_);
}

}  // namespace engine
