/*
 * Moves a missile along a list of points, then straight on, until a contact or the end of the run
 * explodes it. LoadPath starts a path tween whose callbacks steer the nose; its completion, or a
 * gate, calls MoveWhenLoseControl, which replaces it with a straight tween. move_ holds whichever
 * is running, so each start kills the one before, and disabling kills the last.
 */
#include "game/skills/military/CruiseMissile.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/Tweens.h"
#include "game/frame/HelperFuction.h"
#include "game/shell/GameManager.h"
#include "game/ui/CameraManager.h"

ENGINE_REGISTER_COMPONENT(CruiseMissile, "CruiseMissile")

using engine::Vec3;

void CruiseMissile::InitComponents() {
    BombBase::InitComponents();
    FireTrail = HelperFuction::FindFirstChildWithName(gameObject(), "FireTrail");
}

void CruiseMissile::OnActive() {
    BombBase::OnActive();
    inFreeFlight_ = false;
    if (engine::GameObject* trail = FireTrail.get()) trail->SetActive(GameManager::effectIsOn());
}

void CruiseMissile::LoadPath(const std::vector<Vec3>& path) {
    if (path.size() < 2) return;
    std::vector<Vec3> waypoints;
    waypoints.reserve(path.size());
    for (Vec3 p : path) waypoints.push_back({p.x, p.y, 0});
    lookAtPos = waypoints[1];
    StopMoving();
    move_ =
        engine::Tweens::MovePath(gameObject(), waypoints, speed, engine::PathType::Linear, 10)
            .SetSpeedBased()
            .SetEase(engine::Ease::Linear)
            .OnWaypointChange([this, waypoints](int i) {
                // Reaching waypoint 1 of 4 aims at waypoint 2; at the last there is no next, so
                // the aim stays on it.
                if (static_cast<size_t>(i) + 1 < waypoints.size()) lookAtPos = waypoints[i + 1];
            })
            .OnUpdate([this] { TurnTowards(lookAtPos, rotationSpeed * engine::Time::deltaTime); })
            .OnComplete([this] { MoveWhenLoseControl(); });
}

void CruiseMissile::MoveWhenLoseControl() {
    StopMoving();
    inFreeFlight_ = true;
    // Flies where the nose points, which may lag behind the last leg because turning is
    // rate-limited. The run is 150 units, 5 s at the default speed of 30.
    Vec3 heading = gameObject()->right();
    heading.z = 0;
    Vec3 end = gameObject()->position() + heading * kFreeFlightDistance;
    move_ = engine::Tweens::Move(gameObject(), end, speed)
                .SetSpeedBased()
                .SetEase(engine::Ease::Linear)
                .OnUpdate([this, heading] {
                    TurnTowards(gameObject()->position() + heading,
                                kFreeFlightTurnSpeed * engine::Time::deltaTime);
                })
                .OnComplete([this] {
                    // A contact may have set it off already.
                    if (isExplode) return;
                    Vec3 p = gameObject()->position();
                    Explode({p.x, p.y}, damageRadius, forceInBlock, blocksAffectedCount,
                            damageToBlock, effectName, {effectScale, effectScale, effectScale});
                });
}

void CruiseMissile::TurnTowards(Vec3 point, float maxDegrees) {
    Vec3 p = gameObject()->position();
    // On the point itself atan2(0, 0) would give 0 and swing the nose towards the right.
    if (std::abs(point.x - p.x) < 1e-6f && std::abs(point.y - p.y) < 1e-6f) return;
    float wanted = std::atan2(point.y - p.y, point.x - p.x) * engine::kRad2Deg;
    Vec3 euler = gameObject()->eulerAngles();
    // At 200 degrees a second, a 0.02 s frame turns at most 4 degrees.
    gameObject()->SetEulerAngles({0, 0, engine::MoveTowardsAngle(euler.z, wanted, maxDegrees)});
}

void CruiseMissile::OnTriggerEnter2D(engine::Collider2D& other) {
    if (IgnoresContactWith(*other.gameObject())) return;
    Vec3 p = gameObject()->position();
    Explode({p.x, p.y}, damageRadius, forceInBlock, blocksAffectedCount, damageToBlock, effectName,
            {effectScale, effectScale, effectScale});
    if (CameraManager* camera = CameraManager::instance()) camera->ShakeByCruiseMissile();
}

void CruiseMissile::ITeleport(engine::Vec2 pos) {
    Vec3 ahead = gameObject()->right() * kGateExitAhead;
    gameObject()->SetPosition({pos.x + ahead.x, pos.y + ahead.y, 0});
    // Also kills the path tween, which would otherwise pull the missile back to the drawn path.
    MoveWhenLoseControl();
}

void CruiseMissile::StopMoving() {
    move_.Kill();
    move_ = {};
}

void CruiseMissile::onDisableEvent() {
    StopMoving();
}
