/*
 * Launches a rock along a drawn line and decides when it bursts. SpawnMeteorite finds the entry
 * point, sets the velocity and stamps the launch time, which Update needs to hold back its burst
 * test. Update and the collision handler both end in Burst, which may send out fragments and then
 * explodes. flyDirection holds the whole velocity, so code that needs a direction normalizes it.
 */
#include "game/skills/nature/MeteoriteBlock.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/resources/FieldReader.h"
#include "game/frame/PoolManager.h"
#include "game/frame/TagAndLayerHolder.h"
#include "game/skills/nature/MeteoriteBlockChidren.h"
#include "game/ui/CameraManager.h"
#include "game/world/GroundLayer.h"

ENGINE_REGISTER_COMPONENT(MeteoriteBlock, "MeteoriteBlock")

using engine::Random;
using engine::Vec2;

namespace {

// The line through a and b at height y, or at x; not finite for a level or a degenerate line.
float XAtY(Vec2 a, Vec2 b, float y) {
    // For a = (0, 10) and b = (5, 0) the slope is -2, so height 20 is reached at x = 0 + 10 / -2 =
    // -5.
    float slope = (a.y - b.y) / (a.x - b.x);
    return a.x + (y - a.y) / slope;
}
float YAtX(Vec2 a, Vec2 b, float x) {
    float slope = (a.y - b.y) / (a.x - b.x);
    return a.y + slope * (x - a.x);
}

bool Finite(Vec2 p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// Repeats `point` with `a` nudged until it is finite, at most `tries` times.
template <class PointOf>
bool FiniteNudged(Vec2& a, Vec2& out, int& tries, PointOf point) {
    // Both the nudges and the count work on the caller's variables, so a second call goes on from
    // the moved point with only the tries that are left.
    for (out = point(a); !Finite(out); out = point(a)) {
        if (tries-- <= 0) return false;
        a += Vec2{Random::Range(-0.2f, 0.2f), Random::Range(-0.2f, 0.2f)};
    }
    return true;
}

}  // namespace

void MeteoriteBlock::Read(const engine::Json& fields, engine::TemplateContext& ctx) {
    const engine::FieldReader r(fields, ctx);
    BombBase::Read(fields, ctx);
    r.ReadMask("explodeRaycastLayer", explodeRaycastLayer);
}

// A drag start above the end enters through the top, otherwise through a side. Take edges -10, 10
// and top 20. From (0, 10) to (5, 0) the entry is (-5, 20). From (0, 2) to (10, 0) the top would
// be met at x = -90, far outside, so the left edge is used instead, at (-10, 4).
Vec2 MeteoriteBlock::EntryPoint(Vec2& pointA, Vec2 pointB, float left, float right, float top) {
    int tries = kMaxEntryNudges;
    auto sideEdge = [&](Vec2 a) {
        // Picks the side the drag started from, so the rock crosses the view in the direction of
        // the drag.
        float x = a.x < pointB.x ? left : right;
        return Vec2{x, YAtX(a, pointB, x)};
    };
    Vec2 p;
    bool found = pointA.y > pointB.y
                     ? FiniteNudged(pointA, p, tries,
                                    [&](Vec2 a) { return Vec2{XAtY(a, pointB, top), top}; })
                     : FiniteNudged(pointA, p, tries, sideEdge);
    if (found && (p.x < left - 1 || p.x > right + 1))
        found = FiniteNudged(pointA, p, tries, sideEdge);
    // A line that stays degenerate however it is nudged: start at the drag itself.
    return found ? p : pointA;
}

void MeteoriteBlock::GetSpawnPosAtEdgeOfScreen(Vec2& spawnPos, Vec2& pointA, Vec2 pointB) {
    CameraManager* camera = CameraManager::instance();
    if (!camera) {
        spawnPos = pointA;
        return;
    }
    spawnPos = EntryPoint(pointA, pointB, camera->GetLeftPosButOriginalSize().x,
                          camera->GetRightPosButOriginalSize().x,
                          camera->GetTopPosButOriginalSize().y);
}

void MeteoriteBlock::SpawnMeteorite(Vec2 pointA, Vec2 pointB) {
    timeActive = engine::Time::time;
    // Drawn anew for each launch, so rocks burst at varying distances. At a speed of 70 this is
    // about 0.4 to 0.6 s ahead of the obstacle.
    explodeRaycastDistance = Random::Range(27.0f, 40.0f);
    StartFlight();
    Vec2 spawnPos;
    GetSpawnPosAtEdgeOfScreen(spawnPos, pointA, pointB);
    gameObject()->SetPosition({spawnPos.x, spawnPos.y, 0});
    // Aimed from the entry point at pointB, so the rock still passes through the drag's end when
    // pointA was nudged.
    Vec2 course = (pointB - spawnPos).Normalized();
    // The rock's look only: the course is the velocity.
    float angle = std::atan2(course.y, course.x) * engine::kRad2Deg + float(Random::Range(0, 360));
    gameObject()->SetEulerAngles({0, 0, angle});
    flyDirection = course * flySpeed;
    if (engine::Rigidbody2D* body = rb2()) body->SetVelocity(flyDirection);
}

void MeteoriteBlock::Update() {
    // At the default speed the 0.4 s delay lets the rock cover 28 units before the first test.
    if (isExplode || engine::Time::time < timeActive + burstTestDelay) return;
    Vec2 p = gameObject()->position().xy();
    hit = engine::Physics2D::Raycast(p, flyDirection.Normalized(), explodeRaycastDistance,
                                     explodeRaycastLayer);
    // The height test also catches a rock whose ray finds nothing.
    if (!hit && p.y >= GroundLayer::GetGroundYPos() + burstHeightAboveGround) return;
    Vec2 back = -flyDirection.Normalized();
    // No contact exists yet to take an angle from, so the reverse of the flight is used: falling
    // straight down gives 90 degrees.
    collisionAngle = std::atan2(back.y, back.x) * engine::kRad2Deg;
    Burst(true);
}

void MeteoriteBlock::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (!collision.gameObject || IgnoresContactWith(*collision.gameObject)) return;
    FaceAwayFrom(collision);
    // Into the ground or the map's edge the fragments would have nowhere to go.
    bool intoTheEdge = collision.gameObject->CompareTag(TagAndLayerHolder::groundTag) ||
                       collision.gameObject->CompareTag(TagAndLayerHolder::limitTag);
    Burst(!intoTheEdge);
}

void MeteoriteBlock::Burst(bool withChildren) {
    // Fragments go out before Explode, while the position and flyDirection still belong to this
    // flight.
    if (withChildren) CallMeteoriteBlockChildren();
    Vec2 p = gameObject()->position().xy();
    Explode(p, damageRadius, forceInBlock, blocksAffectedCount, dameToBlock, effectName,
            {1, 1, 1});
    if (CameraManager* camera = CameraManager::instance()) camera->ShakeHard();
}

void MeteoriteBlock::CallMeteoriteBlockChildren() {
    PoolManager* pools = PoolManager::instance();
    if (!pools) return;
    Vec2 p = gameObject()->position().xy();
    // The length of 10 sets how narrow the cone is, against offsets of up to 2 on each axis. For a
    // fall straight down, the offset (2, 2) gives (2, -8), about 14 degrees off course.
    Vec2 course = flyDirection.Normalized() * 10;
    int n = Random::Range(minChildren, maxChildren + 1);
    for (int i = 0; i < n; ++i) {
        engine::GameObject* child = PoolManager::SpawnPool(
            pools->GetSkillPrefabs(PrefabsSkillName::MeteoriteBlockChildren));
        // An empty result ends the loop; fragments already launched fly on and the explosion still
        // follows.
        if (!child) return;
        child->SetActive(true);
        child->SetParent(pools->skillObjHolder());
        Vec2 offset{Random::Range(-2.0f, 2.0f), Random::Range(-2.0f, 2.0f)};
        if (auto* small = child->GetComponent<MeteoriteBlockChidren>())
            small->SpawnChildrenMeteorite(p + offset, offset + course);
    }
}
