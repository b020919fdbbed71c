/*
 * Takes a rocket from its launch impulse through coast and powered flight to a delayed return to
 * the pool. SpawnBullet stamps activeTime, from which FixedUpdate times the thrust and Update the
 * end of the flight. Once disableThis sets wailForSmokeClears, thrust, timeout and contacts are
 * all ignored while a routine waits for the smoke.
 */
#include "game/skills/military/RpgBullet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "game/frame/HelperFuction.h"
#include "game/ui/AudioManager.h"
#include "game/ui/CameraManager.h"

ENGINE_REGISTER_COMPONENT(RpgBullet, "RpgBullet")

using engine::GameObject;

namespace {

// How often a finished rocket looks whether its smoke has gone.
constexpr int kSmokeCheckFrames = 3;

}  // namespace

void RpgBullet::InitComponents() {
    BombBase::InitComponents();
    rb2_ = gameObject()->GetComponent<engine::Rigidbody2D>();
    cl2_ = gameObject()->GetComponent<engine::Collider2D>();
    if (GameObject* trail = HelperFuction::FindFirstChildWithName(gameObject(), "smokeTrail"))
        smokeTrail_ = trail->GetComponent<engine::ParticleSystem>();
    mainSprite_ = HelperFuction::FindFirstChildWithName(gameObject(), "mainSprite");
}

// The pool has put the collider, the sprite and the trail's emission back as they were.
void RpgBullet::SpawnBullet() {
    // A reused rocket still holds true from its last finish and would ignore thrust and contacts.
    wailForSmokeClears = false;
    if (smokeTrail_) smokeTrail_->Play();
    if (rb2_) {
        engine::Vec3 right = gameObject()->right();
        rb2_->AddForce(engine::Vec2{right.x, right.y} * initialForce, engine::ForceMode2D::Impulse);
    }
    activeTime = engine::Time::time;
    if (AudioManager* audio = AudioManager::instance())
        audio->PlaySound(audioEnum::MissileFly, kMissileFlyDelay);
}

void RpgBullet::FixedUpdate() {
    if (wailForSmokeClears || !rb2_) return;
    if (engine::Time::time <= activeTime + kCoastSeconds) return;
    engine::Vec2 v = rb2_->velocity();
    // Thrust follows the current velocity, not the nose. At 120 and a step of 0.02 seconds, each
    // step adds 2.4 to the speed.
    rb2_->SetVelocity(v + v.Normalized() * (acceleration * engine::Time::fixedDeltaTime));
}

void RpgBullet::Update() {
    // The flag keeps later frames from calling disableThis again and starting a second return
    // routine.
    if (!wailForSmokeClears && engine::Time::time > activeTime + kFlightSeconds) disableThis();
}

void RpgBullet::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (wailForSmokeClears || !collision.gameObject || IgnoresContactWith(*collision.gameObject))
        return;
    engine::Vec3 p = gameObject()->position();
    Explode({p.x, p.y}, damageRadius, forceInBlock, blocksAffectedCount, dameToBlock, effectName,
            {effectScale, effectScale, effectScale});
    if (CameraManager* camera = CameraManager::instance()) camera->ShakeByTimeBomb();
}

void RpgBullet::ITeleport(engine::Vec2 _pos) {
    PlaceAfterTeleport(_pos, gameObject()->right(), kTeleportReach);
}

void RpgBullet::disableThis() {
    if (cl2_) cl2_->SetEnabled(false);
    wailForSmokeClears = true;
    if (mainSprite_) mainSprite_->SetActive(false);
    // While new smoke is emitted the system can stay alive, and the wait for it would not end.
    if (smokeTrail_) smokeTrail_->SetEmissionEnabled(false);
    StartRoutine(ReturnWhenSmokeClears());
}

engine::Routine RpgBullet::ReturnWhenSmokeClears() {
    while (smokeTrail_ && smokeTrail_->IsAlive()) co_await engine::WaitFrames(kSmokeCheckFrames);
    // The qualified call skips the override above, which would only start another wait. With no
    // smoke trail it is reached at once.
    BombBase::disableThis();
}
