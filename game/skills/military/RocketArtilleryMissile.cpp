/*
 * Flies one rocket from launch to explosion. LaunchThis sets the velocity and starts Life, which
 * holds the collider off for a moment and then acts as the fuse, while Update only turns the nose.
 * Contact and fuse both end in ExplodeHere, guarded by isExplode.
 */
#include "game/skills/military/RocketArtilleryMissile.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/TrailRenderer.h"
#include "game/frame/HelperFuction.h"
#include "game/ui/AudioManager.h"
#include "game/ui/CameraManager.h"

ENGINE_REGISTER_COMPONENT(RocketArtilleryMissile, "RocketArtilleryMissile")

using engine::GameObject;
using engine::Vec2;

void RocketArtilleryMissile::InitComponents() {
    BombBase::InitComponents();
    GameObject* self = gameObject();
    rb2_ = self->GetComponent<engine::Rigidbody2D>();
    cl2_ = self->GetComponent<engine::Collider2D>();
    if (GameObject* trail = HelperFuction::FindFirstChildWithName(self, "trailRender"))
        trailRender_ = trail->GetComponent<engine::TrailRenderer>();
}

void RocketArtilleryMissile::LaunchThis(Vec2 force) {
    if (AudioManager* audio = AudioManager::instance()) audio->PlaySound(audioEnum::RocketArtillery);
    gameObject()->SetActive(true);
    ClearTrail();
    if (rb2_) rb2_->SetVelocity(force);
    // A fuse left from an earlier launch would otherwise cut this flight short.
    StopRoutine(activeMissileCoroutine);
    activeMissileCoroutine = StartRoutine(Life());
}

void RocketArtilleryMissile::ClearTrail() {
    if (trailRender_) trailRender_->Clear();
}

engine::Routine RocketArtilleryMissile::Life() {
    ClearTrail();
    if (cl2_) cl2_->SetEnabled(false);
    // At the default 0.4 the collider stays off for 0.36 to 0.56 seconds.
    co_await engine::WaitSeconds(timeActiveFromLaunch * engine::Random::Range(0.9f, 1.4f));
    if (cl2_) cl2_->SetEnabled(true);
    // Subtracts the nominal delay, not the random one, so with the defaults the whole life lasts
    // 7.46 to 7.66 seconds.
    co_await engine::WaitSeconds(lifeTime - timeActiveFromLaunch);
    ExplodeHere();
}

// Nose along the path, as a finned rocket flies.
void RocketArtilleryMissile::Update() {
    if (!rb2_) return;
    Vec2 v = rb2_->velocity();
    // Near standstill the direction means little, so the rocket keeps its last angle.
    if (v.Length() > 0.1f)
        gameObject()->SetEulerAngles({0, 0, std::atan2(v.y, v.x) * engine::kRad2Deg});
}

void RocketArtilleryMissile::ExplodeHere() {
    if (isExplode) return;
    engine::Vec3 p = gameObject()->position();
    Explode({p.x, p.y}, damageRadius, forceInBlock, blocksAffectedCount, dameToBlock, effectName,
            {1, 1, 1});
}

void RocketArtilleryMissile::OnCollisionEnter2D(const engine::Collision2D&) {
    if (isExplode) return;
    ExplodeHere();
    // Only a contact asks for this shake; the fuse calls ExplodeHere without it.
    if (CameraManager* camera = CameraManager::instance()) camera->ShakeByArtilleryMissile();
}

void RocketArtilleryMissile::ITeleport(Vec2 _pos) {
    engine::Vec3 p = gameObject()->position();
    gameObject()->SetPosition({_pos.x, _pos.y, p.z});
    // Without this the trail would stretch from the old place to the new one.
    ClearTrail();
}

void RocketArtilleryMissile::onDisableEvent() {
    BombBase::onDisableEvent();
    StopRoutine(activeMissileCoroutine);
    activeMissileCoroutine = {};
}
