/*
 * Drives the rocket with two clocks that start together in OnActive. The Life routine launches it,
 * switches the collider on and sets off the explosion at the end, while FixedUpdate adds speed
 * after the coast. A contact may end the flight sooner through the same ExplodeHere.
 */
#include "game/skills/military/AH64ApacheMissile.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/ui/CameraManager.h"

ENGINE_REGISTER_COMPONENT(AH64ApacheMissile, "AH64ApacheMissile")

void AH64ApacheMissile::InitComponents() {
    BombBase::InitComponents();
    rb2_ = gameObject()->GetComponent<engine::Rigidbody2D>();
    cl2_ = gameObject()->GetComponent<engine::Collider2D>();
}

void AH64ApacheMissile::OnActive() {
    BombBase::OnActive();
    activeTime = engine::Time::time;
    activeMissileCoroutine = StartRoutine(Life());
}

// Stops the Life routine, so that its timed explosion cannot carry over into the rocket's next
// use.
void AH64ApacheMissile::onDisableEvent() {
    StopRoutine(activeMissileCoroutine);
    activeMissileCoroutine = {};
}

engine::Routine AH64ApacheMissile::Life() {
    if (cl2_) cl2_->SetEnabled(false);
    if (rb2_) rb2_->SetVelocity(gameObject()->right().xy() * initialForce);
    float delay = timeActiveFromLaunch *
                  engine::Random::Range(kColliderDelaySpread.x, kColliderDelaySpread.y);
    co_await engine::WaitSeconds(delay);
    if (cl2_) cl2_->SetEnabled(true);
    // The collider comes on after 0.12 to 0.28 seconds and this wait adds 2.8, so the whole life
    // is 2.92 to 3.08 seconds.
    co_await engine::WaitSeconds(lifeTime - timeActiveFromLaunch);
    // The handle is cleared first, so a disable caused by the explosion does not try to stop the
    // routine that is still running.
    activeMissileCoroutine = {};
    if (!isExplode) ExplodeHere();
}

void AH64ApacheMissile::FixedUpdate() {
    if (isExplode || !rb2_ || engine::Time::time <= activeTime + kCoastSeconds) return;
    engine::Vec2 v = rb2_->velocity();
    // Speed is added along the present direction of travel, so a deflected rocket keeps its new
    // course. A 0.02 second step would add 190 * 0.02 = 3.8 units per second.
    rb2_->SetVelocity(v + v.Normalized() * (acceleration * engine::Time::fixedDeltaTime));
}

void AH64ApacheMissile::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (!collision.gameObject || IgnoresContactWith(*collision.gameObject)) return;
    ExplodeHere();
    if (CameraManager* camera = CameraManager::instance()) camera->ShakeByBombingB29();
}

void AH64ApacheMissile::ITeleport(engine::Vec2 _pos) {
    PlaceAfterTeleport(_pos, gameObject()->right(), kTeleportReach);
}

void AH64ApacheMissile::ExplodeHere() {
    Explode(gameObject()->position().xy(), damageRadius, forceInBlock, blocksAffectedCount,
            dameToBlock, effectName, {1, 1, 1});
}
