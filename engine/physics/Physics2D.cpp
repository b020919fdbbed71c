/*
 * Answers overlap, ray and box-cast questions against the current physics world. An overlap query
 * first syncs written poses, gathers candidate fixtures by bounding box, then applies the layer
 * mask and an exact shape test; a stamp drawn per query keeps a collider with several fixtures
 * from being listed twice. Raycast and BoxCast begin with an overlap test at the origin, which
 * also does their syncing, and cast only when nothing is found there. Without a world, queries
 * come back empty.
 */
#include "engine/physics/Physics2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_distance.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/B2Convert.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

Collider2D* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

bool InMask(const Collider2D* c, int mask) {
    // The cast keeps the shift free of sign bits for masks such as -1. Mask 5 is layers 0 and 2:
    // shifted by 2 it leaves 1, a match, and shifted by 1 it leaves 2, whose low bit is clear.
    return (static_cast<unsigned>(mask) >> c->gameObject()->layer()) & 1u;
}

PhysicsWorld* SyncedWorld() {
    PhysicsWorld* world = PhysicsWorld::Current();
    // Objects moved since the last step may still have their old pose in Box2D, and a query must
    // see the new one.
    if (world) world->SyncTransforms();
    return world;
}

template <class Fn>
struct QueryCallback : b2QueryCallback {
    explicit QueryCallback(Fn f) : fn(std::move(f)) {}
    // Returning true asks Box2D for the next fixture, false ends the query.
    bool ReportFixture(b2Fixture* fixture) override { return fn(fixture); }
    Fn fn;
};

// Runs `overlaps(fixture)` for each fixture in `box` on a collider within the mask, and lists
// each collider that overlaps once; with `firstOnly` it stops at the first.
template <class Overlaps>
std::vector<Collider2D*> Collect(const b2AABB& box, int mask, bool firstOnly, Overlaps overlaps) {
    std::vector<Collider2D*> found;
    PhysicsWorld* world = SyncedWorld();
    if (!world) return found;
    uint32_t stamp = world->NextStamp();
    QueryCallback callback([&](b2Fixture* f) {
        Collider2D* c = ColliderOf(f);
        // A collider is marked only once a fixture of it overlaps, so a miss on one fixture leaves
        // its others to be tested. The mask comes before the overlap test, which costs more.
        if (c->SeenIn(stamp) || !InMask(c, mask) || !overlaps(f)) return true;
        c->MarkSeen(stamp);
        found.push_back(c);
        return !firstOnly;
    });
    world->world().QueryAABB(&callback, box);
    return found;
}

bool ShapeOverlaps(const b2Shape& shape, const b2Transform& xf, b2Fixture* f) {
    const b2Transform& fxf = f->GetBody()->GetTransform();
    // Both kinds of query shape have a single child, hence index 0. A chain shape has one child
    // per edge, and overlapping one of them is enough.
    for (int child = 0; child < f->GetShape()->GetChildCount(); ++child)
        if (b2TestOverlap(&shape, 0, f->GetShape(), child, xf, fxf)) return true;
    return false;
}

b2AABB Around(const b2Shape& shape, const b2Transform& xf) {
    b2AABB box;
    shape.ComputeAABB(&box, xf, 0);
    return box;
}

// Query boxes are exact: no skin.
b2PolygonShape QueryBox(Vec2 size, float angleDeg) {
    b2PolygonShape box;
    // A side of zero would give a degenerate polygon, so half sides have a floor: a size of 4 by 0
    // becomes half sides of 2 and b2_linearSlop. The angle goes into the corners, so callers place
    // the box with an unrotated transform.
    box.SetAsBox(std::max(size.x * 0.5f, b2_linearSlop), std::max(size.y * 0.5f, b2_linearSlop),
                 b2Vec2_zero, angleDeg * kDeg2Rad);
    box.m_radius = 0;
    return box;
}

std::vector<Collider2D*> PointQuery(Vec2 point, int mask, bool firstOnly) {
    b2Vec2 p = ToB2(point);
    b2AABB box{p, p};
    return Collect(box, mask, firstOnly, [&](b2Fixture* f) { return f->TestPoint(p); });
}

std::vector<Collider2D*> CircleQuery(Vec2 center, float radius, int mask, bool firstOnly) {
    b2CircleShape circle;
    circle.m_p = ToB2(center);
    // A negative radius is treated as zero, which tests the centre point alone.
    circle.m_radius = std::max(radius, 0.0f);
    b2Transform xf;
    xf.SetIdentity();
    return Collect(Around(circle, xf), mask, firstOnly,
                   [&](b2Fixture* f) { return ShapeOverlaps(circle, xf, f); });
}

std::vector<Collider2D*> BoxQuery(Vec2 center, Vec2 size, float angleDeg, int mask,
                                  bool firstOnly) {
    b2PolygonShape box = QueryBox(size, angleDeg);
    b2Transform xf(ToB2(center), b2Rot(0));
    return Collect(Around(box, xf), mask, firstOnly,
                   [&](b2Fixture* f) { return ShapeOverlaps(box, xf, f); });
}

Collider2D* First(const std::vector<Collider2D*>& list) {
    return list.empty() ? nullptr : list.front();
}

RaycastHit2D HitAtOrigin(Collider2D* c, Vec2 origin, Vec2 direction) {
    RaycastHit2D hit;
    hit.collider = c;
    hit.point = origin;
    // Distance and fraction keep their default of 0, and the normal faces back along the cast.
    hit.normal = -direction.Normalized();
    return hit;
}

struct ClosestRay : b2RayCastCallback {
    int mask;
    float length;
    RaycastHit2D hit;
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        Collider2D* c = ColliderOf(f);
        if (!InMask(c, mask)) return -1;  // look through it
        hit.collider = c;
        hit.point = FromB2(point);
        hit.normal = FromB2(normal);
        hit.fraction = fraction;
        hit.distance = fraction * length;
        // Returning the fraction clips the ray there, so later reports cannot be farther and the
        // last one written is the closest. A fraction of 0.25 on a length of 8 is a distance of 2.
        return fraction;
    }
};

}  // namespace

Rigidbody2D* RaycastHit2D::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}

Vec2 Physics2D::gravity() {
    PhysicsWorld* world = PhysicsWorld::Current();
    // Without a world this answers the value a new world starts with.
    return world ? world->gravity() : Vec2{0, -9.81f};
}

void Physics2D::SetGravity(Vec2 g) {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->SetGravity(g);
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    LayerCollisionMatrix::SetIgnore(a, b, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
    return !LayerCollisionMatrix::Collides(a, b);
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, int mask) {
    return First(PointQuery(point, mask, true));
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, int mask) {
    return PointQuery(point, mask, false);
}

Collider2D* Physics2D::OverlapCircle(Vec2 center, float radius, int mask) {
    return First(CircleQuery(center, radius, mask, true));
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 center, float radius, int mask) {
    return CircleQuery(center, radius, mask, false);
}

Collider2D* Physics2D::OverlapArea(Vec2 a, Vec2 b, int mask) {
    // Corners may come in any order: (3, 1) and (1, 4) give lo (1, 1) and hi (3, 4), so a box of 2
    // by 3 centred on (2, 2.5).
    Vec2 lo{std::min(a.x, b.x), std::min(a.y, b.y)}, hi{std::max(a.x, b.x), std::max(a.y, b.y)};
    return First(BoxQuery((lo + hi) * 0.5f, hi - lo, 0, mask, true));
}

std::vector<Collider2D*> Physics2D::OverlapAreaAll(Vec2 a, Vec2 b, int mask) {
    Vec2 lo{std::min(a.x, b.x), std::min(a.y, b.y)}, hi{std::max(a.x, b.x), std::max(a.y, b.y)};
    return BoxQuery((lo + hi) * 0.5f, hi - lo, 0, mask, false);
}

Collider2D* Physics2D::OverlapBox(Vec2 center, Vec2 size, float angleDeg, int mask) {
    return First(BoxQuery(center, size, angleDeg, mask, true));
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vec2 center, Vec2 size, float angleDeg,
                                                  int mask) {
    return BoxQuery(center, size, angleDeg, mask, false);
}

std::vector<Collider2D*> Physics2D::OverlapCollider(const Collider2D& collider, int mask) {
    std::vector<Collider2D*> found;
    PhysicsWorld* world = SyncedWorld();
    if (!world || collider.fixtures().empty()) return found;
    // One stamp serves all of the collider's fixtures and their children, so another collider that
    // touches several of them is listed once.
    uint32_t stamp = world->NextStamp();
    collider.MarkSeen(stamp);  // never itself
    for (b2Fixture* own : collider.fixtures()) {
        const b2Transform& xf = own->GetBody()->GetTransform();
        for (int child = 0; child < own->GetShape()->GetChildCount(); ++child) {
            QueryCallback callback([&](b2Fixture* f) {
                Collider2D* c = ColliderOf(f);
                if (c->SeenIn(stamp) || f->IsSensor() || f->GetBody() == own->GetBody() ||
                    !InMask(c, mask))
                    return true;
                const b2Transform& fxf = f->GetBody()->GetTransform();
                for (int other = 0; other < f->GetShape()->GetChildCount(); ++other)
                    if (b2TestOverlap(own->GetShape(), child, f->GetShape(), other, xf, fxf)) {
                        c->MarkSeen(stamp);
                        found.push_back(c);
                        break;
                    }
                return true;
            });
            world->world().QueryAABB(&callback, own->GetAABB(child));
        }
    }
    return found;
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, int mask) {
    // Box2D's ray misses shapes that contain its start; the game expects a hit right there.
    if (Collider2D* inside = OverlapPoint(origin, mask))
        return HitAtOrigin(inside, origin, direction);
    float length = std::min(distance, kMaxDistance);
    Vec2 dir = direction.Normalized();
    PhysicsWorld* world = PhysicsWorld::Current();
    // Written as a negation so that a NaN length is turned away as well as zero and negative ones.
    if (!world || !(length > 0) || dir.LengthSquared() == 0) return {};
    ClosestRay ray;
    ray.mask = mask;
    ray.length = length;
    world->world().RayCast(&ray, ToB2(origin), ToB2(origin + dir * length));
    return ray.hit;
}

RaycastHit2D Physics2D::BoxCast(Vec2 origin, Vec2 size, float angleDeg, Vec2 direction,
                                float distance, int mask) {
    if (Collider2D* inside = OverlapBox(origin, size, angleDeg, mask))
        return HitAtOrigin(inside, origin, direction);
    float length = std::min(distance, kMaxDistance);
    Vec2 dir = direction.Normalized();
    PhysicsWorld* world = PhysicsWorld::Current();
    if (!world || !(length > 0) || dir.LengthSquared() == 0) return {};

    b2PolygonShape box = QueryBox(size, angleDeg);
    b2Transform start(ToB2(origin), b2Rot(0));
    b2Transform end(ToB2(origin + dir * length), b2Rot(0));
    // The box joining the start and end bounds covers the whole straight sweep, so no fixture on
    // the way is left out of the candidates.
    b2AABB swept = Around(box, start);
    swept.Combine(Around(box, end));
    b2Vec2 translation = ToB2(dir * length);

    RaycastHit2D best;
    // A fraction reported by Box2D is at most 1, so the first hit beats this start value.
    float bestLambda = 2;
    QueryCallback callback([&](b2Fixture* f) {
        Collider2D* c = ColliderOf(f);
        if (!InMask(c, mask)) return true;
        for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
            b2ShapeCastInput input;
            input.proxyA.Set(f->GetShape(), child);
            input.proxyB.Set(&box, 0);
            // The fixture stands still as shape A and the query box travels as shape B, so lambda
            // is the share of the sweep covered at impact.
            input.transformA = f->GetBody()->GetTransform();
            input.transformB = start;
            input.translationB = translation;
            b2ShapeCastOutput output;
            if (!b2ShapeCast(&output, &input) || output.lambda >= bestLambda) continue;
            bestLambda = output.lambda;
            best.collider = c;
            best.point = FromB2(output.point);
            Vec2 n = FromB2(output.normal);
            // The normal is turned to face against the sweep, whichever way round Box2D gives it.
            best.normal = Vec2::Dot(n, dir) > 0 ? -n : n;
            best.fraction = output.lambda;
            best.distance = output.lambda * length;
        }
        // Candidates arrive in no order of distance, so the query runs to its end and bestLambda
        // picks the nearest.
        return true;
    });
    world->world().QueryAABB(&callback, swept);
    return best;
}

}  // namespace engine
