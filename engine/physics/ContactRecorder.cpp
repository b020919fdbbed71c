/*
 * Turns Box2D's contact callbacks into PhysicsEvent entries on the queue given at construction.
 * ShouldCollide decides which pairs may meet at all. BeginContact and EndContact both ask
 * AnotherContactTouches first, so a pair of colliders touching through several fixtures gives one
 * enter and one exit. Fixtures must carry their Collider2D pointer in the user data.
 */
#include "engine/physics/ContactRecorder.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerCollisionMatrix.h"

namespace engine {
namespace {

Collider2D* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

}  // namespace

bool ContactRecorder::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    Collider2D* ca = ColliderOf(a);
    Collider2D* cb = ColliderOf(b);
    int la = ca->gameObject()->layer(), lb = cb->gameObject()->layer();
    // Either side can refuse: each collider is asked about the layer of the other.
    return LayerCollisionMatrix::Collides(la, lb) && !ca->Excludes(lb) && !cb->Excludes(la);
}

bool ContactRecorder::AnotherContactTouches(b2Contact* contact, const Collider2D* a,
                                            const Collider2D* b) {
    if (a->fixtures().size() <= 1 && b->fixtures().size() <= 1) return false;
    b2Body* other = contact->GetFixtureB()->GetBody();
    for (b2ContactEdge* e = contact->GetFixtureA()->GetBody()->GetContactList(); e; e = e->next) {
        b2Contact* c = e->contact;
        // The reported contact must be skipped, as it can still read as touching while Box2D
        // destroys it.
        if (c == contact || e->other != other || !c->IsTouching()) continue;
        const Collider2D* ca = ColliderOf(c->GetFixtureA());
        const Collider2D* cb = ColliderOf(c->GetFixtureB());
        // Box2D may have the two colliders in the opposite order in another contact, so both
        // pairings count.
        if ((ca == a && cb == b) || (ca == b && cb == a)) return true;
    }
    return false;
}

void ContactRecorder::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    if (AnotherContactTouches(contact, a, b)) return;
    PhysicsEvent& e = queue_.emplace_back();
    e.a = a;
    e.b = b;
    // Sensor contacts have no manifold points, so the event needs only its kind and the two
    // colliders.
    if (fa->IsSensor() || fb->IsSensor()) {
        e.kind = PhysicsEvent::Kind::TriggerEnter;
        return;
    }
    e.kind = PhysicsEvent::Kind::CollisionEnter;
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    int count = contact->GetManifold()->pointCount;
    e.pointCount = count;
    // Box2D's normal points from fixture A to fixture B, the same order as e.a and e.b.
    e.normal = {manifold.normal.x, manifold.normal.y};
    b2Vec2 at = count > 0 ? manifold.points[0] : fa->GetBody()->GetWorldCenter();
    for (int i = 0; i < count; ++i) e.points[i] = {manifold.points[i].x, manifold.points[i].y};
    // Two points are sampled halfway: (0, 0) and (1, 0) give the velocity at (0.5, 0).
    if (count == 2) at = 0.5f * (manifold.points[0] + manifold.points[1]);
    // Called from the narrow phase, before the solver has touched this step's velocities.
    b2Vec2 v = fa->GetBody()->GetLinearVelocityFromWorldPoint(at) -
               fb->GetBody()->GetLinearVelocityFromWorldPoint(at);
    e.relativeVelocity = {v.x, v.y};
}

void ContactRecorder::EndContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    if (AnotherContactTouches(contact, a, b)) return;
    // Triggers report entering only.
    if (fa->IsSensor() || fb->IsSensor()) return;
    PhysicsEvent& e = queue_.emplace_back();
    e.kind = PhysicsEvent::Kind::CollisionExit;
    e.a = a;
    e.b = b;
    // No contact point is left to measure at, so spin is not included here.
    b2Vec2 v = fa->GetBody()->GetLinearVelocity() - fb->GetBody()->GetLinearVelocity();
    e.relativeVelocity = {v.x, v.y};
}

}  // namespace engine
