/*
 * Starts its flight on activation and ends it at the first contact that isn't ignored. That
 * contact ignites the object hit, explodes with this class's own tuning values and shakes the
 * camera.
 */
#include "game/skills/nature/LavaBlock.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collision2D.h"
#include "game/ui/AudioManager.h"
#include "game/ui/CameraManager.h"
#include "game/world/ObjectBase.h"

ENGINE_REGISTER_COMPONENT(LavaBlock, "LavaBlock")

void LavaBlock::OnActive() {
    BombBase::OnActive();
    StartFlight();
}

void LavaBlock::PlayExplodeSound() {
    if (AudioManager* audio = AudioManager::instance()) audio->PlaySound(audioEnum::MeteorExplode, 0);
}

void LavaBlock::OnCollisionEnter2D(const engine::Collision2D& collision) {
    // An ignored contact returns before anything changes, so the rock flies on and can still
    // explode later.
    if (!collision.gameObject || IgnoresContactWith(*collision.gameObject)) return;
    FaceAwayFrom(collision);
    // Molten rock sets alight what it lands on.
    if (auto* target = collision.gameObject->GetComponent<ObjectBase>()) target->IStartBurn();
    Explode(gameObject()->position().xy(), damageRadius, forceInBlock, blocksAffectedCount,
            dameToBlock, effectName, {1, 1, 1});
    if (CameraManager* camera = CameraManager::instance()) camera->ShakeByBombingB29();
}
