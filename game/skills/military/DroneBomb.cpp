/*
 * Flies a drone on a randomly bent path to near its target and explodes it on arrival or contact.
 * StartAttack activates it, spins the propellers and starts the tween kept in move_; passing a
 * gate replaces that tween with a straight one. Arrival, contact and a gate reached too soon all
 * end in ExplodeHere, and disabling or destroying the drone stops flight and propellers.
 */
#include "game/skills/military/DroneBomb.h"

#include <limits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collision2D.h"
#include "engine/tween/Tweens.h"
#include "game/frame/HelperFuction.h"
#include "game/ui/AudioManager.h"
#include "game/ui/CameraManager.h"

ENGINE_REGISTER_COMPONENT(DroneBomb, "DroneBomb")

using engine::Vec2;
using engine::Vec3;

void DroneBomb::InitComponents() {
    BombBase::InitComponents();
    for (int i = 0; i < 3; ++i)
        propellers_[i] = HelperFuction::FindFirstChildWithName(gameObject(),
                                                               "propeller" + std::to_string(i + 1));
}

void DroneBomb::OnActive() {
    BombBase::OnActive();
    // A reused drone has passed no gate yet.
    lastTimeTeleport = -std::numeric_limits<float>::infinity();
}

// Expects a drone with no flight running, since move_ is overwritten without a Kill;
// onDisableEvent leaves it empty.
void DroneBomb::StartAttack(Vec2 startPos, Vec2 _targetPos) {
    targetPos = _targetPos;
    if (AudioManager* audio = AudioManager::instance()) audio->PlaySound(audioEnum::DroneBombFly);
    gameObject()->SetActive(true);
    RotatePropeller();
    gameObject()->SetPosition({startPos.x, startPos.y, 0});

    Vec2 end = targetPos + engine::Random::InsideUnitCircle() * kScatterRadius;
    // From (0, 0) to (20, 10) the middle is (10, 5), then moved up or down by kCurveBow; the
    // spline bends through it.
    Vec2 middle = (startPos + end) * 0.5f;
    middle.y += engine::Random::Bool() ? kCurveBow : -kCurveBow;
    flightPath_ = {Vec3{startPos.x, startPos.y, 0}, Vec3{middle.x, middle.y, 0},
                   Vec3{end.x, end.y, 0}};
    float flightSpeed = speed * engine::Random::Range(0.8f, 1.2f);
    move_ = engine::Tweens::MovePath(gameObject(), {flightPath_.begin(), flightPath_.end()},
                                     flightSpeed, engine::PathType::CatmullRom, 10)
                .SetSpeedBased()
                .SetEase(engine::Ease::Linear)
                .OnComplete([this] { ExplodeHere(); });
}

void DroneBomb::RotatePropeller() {
    for (auto& ref : propellers_)
        if (engine::GameObject* p = ref.get())
            engine::Tweens::LocalRotate(p, {0, 360, 0}, kPropellerTurnSeconds,
                                        engine::RotateMode::Beyond360)
                .SetRelative()
                .SetEase(engine::Ease::Linear)
                .SetLoops(-1, engine::LoopType::Incremental);
}

// The spins loop forever and RotatePropeller keeps no handles, so they are killed through their
// objects.
void DroneBomb::StopPropeller() {
    for (auto& ref : propellers_)
        if (engine::GameObject* p = ref.get()) engine::Tweens::KillAll(p);
}

void DroneBomb::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (!collision.gameObject || IgnoresContactWith(*collision.gameObject)) return;
    ExplodeHere();
}

void DroneBomb::ITeleport(Vec2 pos) {
    if (engine::Time::time < lastTimeTeleport + kGateRepeatSeconds) {
        ExplodeHere();
        return;
    }
    lastTimeTeleport = engine::Time::time;
    gameObject()->SetPosition({pos.x, pos.y, 0});
    // Otherwise the old path would go on pulling the drone away from the gate.
    StopMoving();

    float newSpeed = speed;
    // On a draw of 0 the drone strays to a point within 30 of the gate on each axis, and slower: a
    // speed of 20 divided by 2 is 10, then varied to between 8 and 12. Otherwise it heads for the
    // stored targetPos, without scatter.
    if (engine::Random::Range(0, 3) == 0) {
        targetPos =
            pos + Vec2{engine::Random::Range(-30.0f, 30.0f), engine::Random::Range(-30.0f, 30.0f)};
        newSpeed = speed / engine::Random::Range(1.5f, 2.5f);
    }
    move_ = engine::Tweens::Move(gameObject(), {targetPos.x, targetPos.y, 0},
                                 newSpeed * engine::Random::Range(0.8f, 1.2f))
                .SetSpeedBased()
                .OnComplete([this] { ExplodeHere(); });
}

void DroneBomb::ExplodeHere() {
    // A contact and the flight's end can both arrive; only the first may blast and shake the
    // camera.
    if (isExplode) return;
    Vec3 p = gameObject()->position();
    Explode({p.x, p.y}, damageRadius, forceInBlock, blocksAffectedCount, dameToBlock, effectName,
            {1, 1, 1});
    if (CameraManager* camera = CameraManager::instance()) camera->ShakeByBombingB29();
}

void DroneBomb::StopMoving() {
    move_.Kill();
    move_ = {};
}

void DroneBomb::onDisableEvent() {
    BombBase::onDisableEvent();
    StopMoving();
    StopPropeller();
}

void DroneBomb::OnDestroy() {
    StopMoving();
    StopPropeller();
}
