/*
 * Carries a burning rock through flight and burn-out, each phase driven by its own routine.
 * StartFlight runs the timed flight, which ends in EndOfLife unless disableThis comes first.
 * disableThis makes the rock inert and, if its trail is in use, leaves it active until the last
 * particles are gone before the base class finishes it. The two routine handles record what is
 * running, so each phase can be stopped from outside.
 */
#include "game/skills/nature/BurningProjectile.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "game/frame/HelperFuction.h"
#include "game/frame/PoolManager.h"
#include "game/shell/GameManager.h"

using engine::GameObject;

void BurningProjectile::InitComponents() {
    BombBase::InitComponents();
    rb2_ = gameObject()->GetComponent<engine::Rigidbody2D>();
    cl2_ = gameObject()->GetComponent<engine::Collider2D>();
    mainSprite_ = HelperFuction::FindFirstChildWithName(gameObject(), "mainSprite");
    if (GameObject* trail = HelperFuction::FindFirstChildWithName(gameObject(), "fireTrail"))
        fireTrail_ = trail->GetComponent<engine::ParticleSystem>();
}

// Any flight still running is stopped first, so a restarted rock never has two timers switching
// its collider.
void BurningProjectile::StartFlight() {
    StopRoutine(activeLavaBlockCoroutine_);
    activeLavaBlockCoroutine_ = StartRoutine(ActiveLavaBlockAuto());
}

engine::Routine BurningProjectile::ActiveLavaBlockAuto() {
    float start = engine::Time::time;
    // Undoes what disableThis did to a reused rock: the sprite is shown and the body made dynamic
    // again, while the collider stays off for now.
    if (mainSprite_) mainSprite_->SetActive(true);
    if (cl2_) cl2_->SetEnabled(false);
    if (rb2_) rb2_->SetBodyType(engine::BodyType::Dynamic);
    // A rock started while it is being activated has a trail not yet active itself.
    co_await engine::NextFrame();
    if (fireTrail_ && GameManager::effectIsOn()) {
        // The last flight switched the emission off; a reused rock burns again.
        fireTrail_->SetEmissionEnabled(true);
        fireTrail_->Play();
    }
    // The frame already spent waiting is taken off, so the delay counts from the start of the
    // flight: for a delay of 0.5 s and a frame of 0.02 s, 0.48 s remain.
    co_await engine::WaitSeconds(ColliderOffSeconds() - (engine::Time::time - start));
    if (cl2_) cl2_->SetEnabled(true);
    // LifeSeconds also counts from the start, so the part already flown with the collider off is
    // subtracted.
    co_await engine::WaitSeconds(LifeSeconds() - ColliderOffSeconds());
    // The handle is dropped before EndOfLife, because disableThis stops whatever it refers to, and
    // that would be the routine making the call.
    activeLavaBlockCoroutine_ = {};
    EndOfLife();
}

void BurningProjectile::FaceAwayFrom(const engine::Collision2D& collision) {
    // Reversing the relative velocity gives the way back: for (10, 0) it is (-1, 0), an angle of
    // 180, and IExplodeEffect then turns its effect to 270.
    engine::Vec2 back = -collision.relativeVelocity.Normalized();
    collisionAngle = std::atan2(back.y, back.x) * engine::kRad2Deg;
}

void BurningProjectile::IExplodeEffect(engine::Vec2 pos, PrefabsExplodeEffectName effectName,
                                       engine::Vec3) {
    if (!GameManager::effectIsOn()) return;
    PoolManager* pools = PoolManager::instance();
    if (!pools) return;
    const engine::ObjectTemplate& pattern = effectName == PrefabsExplodeEffectName::randomExplode
                                                ? pools->GetRandomExplodeEffect()
                                                : pools->GetExplodeEffect(effectName);
    GameObject* effect = PoolManager::SpawnPool(pattern);
    if (!effect) return;
    effect->SetPosition({pos.x, pos.y, 0});
    effect->SetEulerAngles({0, 0, collisionAngle + 90});
    effect->SetParent(pools->effectHolder());
    effect->SetActive(true);
}

// Stops the flight and makes the rock inert at once; the return through the base class may come
// later. With effects off or no trail there is nothing to wait for, and the base finishes
// immediately.
void BurningProjectile::disableThis() {
    StopRoutine(activeLavaBlockCoroutine_);
    activeLavaBlockCoroutine_ = {};
    if (rb2_) {
        // Parked still: a kinematic body keeps its velocity and would drift on.
        rb2_->SetBodyType(engine::BodyType::Kinematic);
        rb2_->SetVelocity({0, 0});
        rb2_->SetAngularVelocity(0);
    }
    if (cl2_) cl2_->SetEnabled(false);
    if (mainSprite_) mainSprite_->SetActive(false);
    if (!GameManager::effectIsOn() || !fireTrail_) {
        BombBase::disableThis();
        return;
    }
    // Only new particles are stopped; those already in the air live out their time.
    fireTrail_->SetEmissionEnabled(false);
    StopRoutine(wailForSmokeClearCoroutine_);
    wailForSmokeClearCoroutine_ = StartRoutine(WailForSmokeClear());
}

// Looks at the trail every few frames rather than each one, and hands over to the base class when
// no particle is left. A trail that has been destroyed ends the wait too.
engine::Routine BurningProjectile::WailForSmokeClear() {
    while (fireTrail_ && fireTrail_->IsAlive()) co_await engine::WaitFrames(TrailCheckFrames());
    wailForSmokeClearCoroutine_ = {};
    BombBase::disableThis();
}

// The rock can be disabled in mid-flight or while its trail fades, so both routines are stopped
// and forgotten, leaving no stale timer for its next use.
void BurningProjectile::onDisableEvent() {
    BombBase::onDisableEvent();
    StopRoutine(activeLavaBlockCoroutine_);
    StopRoutine(wailForSmokeClearCoroutine_);
    activeLavaBlockCoroutine_ = {};
    wailForSmokeClearCoroutine_ = {};
}
