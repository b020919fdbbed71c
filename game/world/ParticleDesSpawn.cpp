/*
 * Starts a waiting routine at each enabling, which hands the effect to PoolManager; being disabled
 * earlier cancels it.
 */
#include "game/world/ParticleDesSpawn.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/frame/PoolManager.h"

ENGINE_REGISTER_COMPONENT(ParticleDesSpawn, "ParticleDesSpawn")

void ParticleDesSpawn::Awake() {
    ps_ = gameObject()->GetComponent<engine::ParticleSystem>();
}

void ParticleDesSpawn::OnEnable() {
    check_ = StartRoutine(CheckParticleDead());
}

void ParticleDesSpawn::OnDisable() {
    StopRoutine(check_);
    check_ = {};
}

engine::Routine ParticleDesSpawn::CheckParticleDead() {
    co_await engine::WaitSeconds(kFirstCheck);
    while (ps() && ps()->IsAlive(true)) co_await engine::WaitSeconds(kCheckInterval);
    // Cleared before despawning, so that an OnDisable set off by it does not stop the routine
    // still running here.
    check_ = {};
    PoolManager::Despawn(gameObject(), false);
}
