/*
 * Keeps a collider's Box2D fixtures in step with its game object. Enabling attaches it to the
 * nearest Rigidbody2D's body or to a static body it creates and owns, and the derived class's
 * BuildShape() then fills in the fixtures. A null body_ means the collider is not in the world,
 * and most changes then only store fields for the next attach. Later writes to the object's pose
 * either move the owned body, rebuild the fixtures or attach the collider elsewhere.
 */
#include "engine/physics/Collider2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_distance.h>
#include <box2d/b2_fixture.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/resources/FieldReader.h"

namespace engine {

// Does nothing if OnDestroy() has already detached the collider, as body_ is null by then.
Collider2D::~Collider2D() {
    Detach();
}

void Collider2D::SetTrigger(bool value) {
    isTrigger_ = value;
    for (b2Fixture* f : fixtures_) f->SetSensor(value);
}

void Collider2D::SetFriction(float value) {
    friction_ = value;
    for (b2Fixture* f : fixtures_) f->SetFriction(value);
}

void Collider2D::SetBounciness(float value) {
    bounciness_ = value;
    for (b2Fixture* f : fixtures_) f->SetRestitution(value);
}

void Collider2D::SetDensity(float value) {
    density_ = value;
    for (b2Fixture* f : fixtures_) f->SetDensity(value);
    // Box2D does not update a body's mass when a fixture's density changes, so it is applied here.
    if (rigidbody_) rigidbody_->ApplyMass();
}

void Collider2D::SetOffset(Vec2 value) {
    offset_ = value;
    ShapeChanged();
}

void Collider2D::SetExcludeLayers(int mask) {
    if (mask == excludeLayers_) return;
    excludeLayers_ = mask;
    for (b2Fixture* f : fixtures_) f->Refilter();
}

void Collider2D::ShapeChanged() {
    if (body_) Rebuild();
}

void Collider2D::Rebuild() {
    if (!body_) return;
    DestroyFixtures();
    BuildFixtures();
    if (rigidbody_) rigidbody_->ApplyMass();
}

Bounds2D Collider2D::bounds() const {
    if (fixtures_.empty()) {
        Vec2 p = gameObject()->position().xy();
        return {p, p};
    }
    b2AABB box = fixtures_[0]->GetAABB(0);
    // A chain has one child per edge, so the boxes of all children are joined, not just the first.
    for (b2Fixture* f : fixtures_)
        for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) box.Combine(f->GetAABB(i));
    return {{box.lowerBound.x, box.lowerBound.y}, {box.upperBound.x, box.upperBound.y}};
}

bool Collider2D::OverlapPoint(Vec2 point) const {
    // Box2D's chain shapes contain no points, so a hollow outline never reports an overlap.
    for (b2Fixture* f : fixtures_)
        if (f->TestPoint({point.x, point.y})) return true;
    return false;
}

Vec2 Collider2D::ClosestPoint(Vec2 point) const {
    if (fixtures_.empty() || OverlapPoint(point)) return point;
    b2Vec2 p{point.x, point.y};
    b2DistanceProxy pointProxy;
    pointProxy.m_vertices = &p;
    pointProxy.m_count = 1;
    pointProxy.m_radius = 0;
    float best = INFINITY;
    Vec2 closest = point;
    for (b2Fixture* f : fixtures_) {
        for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
            b2DistanceInput input;
            input.proxyA.Set(f->GetShape(), child);
            input.proxyB = pointProxy;
            input.transformA = f->GetBody()->GetTransform();
            // The point is already in world coordinates, so its side needs no transform.
            input.transformB.SetIdentity();
            // Counts the shape's radius, so that the result for a circle lies on its rim and not
            // at its centre.
            input.useRadii = true;
            b2SimplexCache cache;
            // b2Distance reads the cache as a starting guess; a zero count makes it start afresh.
            cache.count = 0;
            b2DistanceOutput output;
            b2Distance(&output, &cache, &input);
            if (output.distance < best) {
                best = output.distance;
                closest = {output.pointA.x, output.pointA.y};
            }
        }
    }
    return closest;
}

void Collider2D::OnEnable() {
    if (!body_) {
        Attach();
        return;
    }
    // Kept through a deactivation: it may have been moved under another body meanwhile.
    Rigidbody2D* rb = FindRigidbody();
    // A new Rigidbody2D that has no body yet is left for later, because Attach() could not join it
    // and the collider would end up with no body at all.
    if (rb != rigidbody_ && (!rb || rb->body_)) {
        Detach();
        Attach();
        return;
    }
    // A shared body is not touched here, since other colliders may be on it.
    if (ownsBody_) body_->SetEnabled(true);
}

void Collider2D::OnDisable() {
    if (!body_) return;
    // A deactivated object keeps its shapes on its disabled body, so that pooled and stored
    // objects come back without rebuilding them.
    if (enabled() && !gameObject()->activeInHierarchy()) {
        if (ownsBody_) {
            PhysicsWorld::WakeNeighbours(body_);
            body_->SetEnabled(false);
            return;
        }
        // With the Rigidbody2D's object inactive too, the fixtures can stay. If only this child
        // was deactivated, the body is still live and its fixtures must go.
        if (!rigidbody_->gameObject()->activeInHierarchy()) return;
    }
    Detach();
}

void Collider2D::OnDestroy() {
    Detach();
}

Rigidbody2D* Collider2D::FindRigidbody() const {
    // The search starts at the collider's own object, and skips a Rigidbody2D being destroyed so
    // that nothing attaches to it again.
    for (GameObject* g = gameObject(); g; g = g->parent())
        for (const auto& c : g->components())
            if (auto* rb = dynamic_cast<Rigidbody2D*>(c.get()); rb && !rb->destroying_) return rb;
    return nullptr;
}

bool Collider2D::Dying() const {
    for (GameObject* g = gameObject(); g; g = g->parent())
        if (g->destroyQueued()) return true;
    return false;
}

void Collider2D::Attach() {
    PhysicsWorld* world = PhysicsWorld::Current();
    if (body_ || !world) return;
    GameObject* go = gameObject();
    if (Rigidbody2D* rb = FindRigidbody()) {
        if (!rb->body_) return;  // it picks its colliders up when its body is made
        rigidbody_ = rb;
        body_ = rb->body_;
        rb->colliders_.push_back(this);
    } else {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = {go->position().x, go->position().y};
        def.angle = go->eulerAngles().z * kDeg2Rad;
        body_ = world->world().CreateBody(&def);
        ownsBody_ = true;
    }
    go->SetPoseWatched(true);
    BuildFixtures();
    // Comes after BuildFixtures() so that the new fixtures exist when the mass is worked out.
    if (rigidbody_) rigidbody_->ApplyMass();
}

void Collider2D::Detach() {
    if (!body_) return;
    PhysicsWorld* world = PhysicsWorld::Current();
    if (ownsBody_) {
        // With no current world, no Box2D call is made and only the pointers are dropped.
        if (world) {
            PhysicsWorld::WakeNeighbours(body_);
            world->world().DestroyBody(body_);
        }
        // DestroyBody frees the fixtures along with the body, so they must not be destroyed one by
        // one.
        fixtures_.clear();
    } else {
        if (world) {
            PhysicsWorld::WakeNeighbours(body_, &fixtures_);
            DestroyFixtures();
        }
        fixtures_.clear();
        auto& list = rigidbody_->colliders_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        if (world) rigidbody_->ApplyMass();
    }
    body_ = nullptr;
    rigidbody_ = nullptr;
    ownsBody_ = false;
}

// Drops the pointers without any Box2D call, and leaves the Rigidbody2D's collider list as it is.
void Collider2D::ForgetBody() {
    fixtures_.clear();
    body_ = nullptr;
    rigidbody_ = nullptr;
}

void Collider2D::BuildFixtures() {
    b2FixtureDef def;
    def.friction = friction_;
    def.restitution = bounciness_;
    def.density = density_;
    def.isSensor = isTrigger_;
    // Lets code that is handed a fixture find its collider.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    // Needs rigidbody_ to be set already, as that decides whose frame is used.
    builtTransform_ = LocalToBody();
    ShapeBuilder builder(body_, builtTransform_, def, fixtures_);
    BuildShape(builder);
    // Marks the current pose as handled, so OnObjectWritten() ignores it.
    syncedVersion_ = gameObject()->poseVersion();
}

void Collider2D::DestroyFixtures() {
    for (b2Fixture* f : fixtures_) body_->DestroyFixture(f);
    fixtures_.clear();
}

// Takes the body's position and rotation out of the object's world matrix. Scale stays in, because
// Box2D bodies have none. For a body at (2, 0) turned by 90 degrees, an object at (2, 3) is offset
// by (0, 3), which becomes (3, 0) in the body's frame.
Affine2 Collider2D::LocalToBody() const {
    const Mat34& m = gameObject()->LocalToWorld();
    const GameObject* frame = rigidbody_ ? rigidbody_->gameObject() : gameObject();
    Vec2 origin = frame->position().xy();
    float angle = frame->eulerAngles().z * kDeg2Rad;
    float c = std::cos(angle), s = std::sin(angle);
    auto unrotate = [&](Vec2 v) { return Vec2{c * v.x + s * v.y, -s * v.x + c * v.y}; };
    return {unrotate({m.c0.x, m.c0.y}), unrotate({m.c1.x, m.c1.y}),
            unrotate(Vec2{m.t.x, m.t.y} - origin)};
}

void Collider2D::OnObjectWritten() {
    GameObject* go = gameObject();
    if (!body_ || go->poseVersion() == syncedVersion_) return;
    syncedVersion_ = go->poseVersion();
    Rigidbody2D* rb = FindRigidbody();
    if (rb != rigidbody_ && (!rb || rb->body_)) {
        // Moved under another body, or out from under its own.
        Detach();
        if (isActiveAndEnabled()) Attach();
        return;
    }
    if (ownsBody_) {
        // Adds the difference to the body's present angle instead of overwriting it.
        float angle = body_->GetAngle();
        angle += DeltaAngle(angle * kRad2Deg, go->eulerAngles().z) * kDeg2Rad;
        body_->SetTransform({go->position().x, go->position().y}, angle);
    }
    // A child that moves along with its body keeps the same relative matrix and its fixtures; a
    // changed scale or relative placement forces a rebuild.
    if (!LocalToBody().NearlyEquals(builtTransform_)) Rebuild();
}

// Writes the fields directly, so fixtures that already exist are not updated.
void Collider2D::ReadCommon(const FieldReader& r) {
    r.Read("isTrigger", isTrigger_);
    r.Read("friction", friction_);
    r.Read("bounciness", bounciness_);
    r.Read("density", density_);
    r.Read("offset", offset_);
}

}  // namespace engine
