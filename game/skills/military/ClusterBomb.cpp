/*
 * Bursts a bomb on contact or when its fuse runs out, whichever comes first, and scatters small
 * bombs from the spot. OnActive starts the fuse routine and onDisableEvent stops it; both triggers
 * go through ExplodeHere into the overridden Explode, which adds the small bombs after the base
 * blast.
 */
#include "game/skills/military/ClusterBomb.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/physics/Collision2D.h"
#include "game/skills/SkillObjects.h"
#include "game/skills/military/MiniClusterBombs.h"
#include "game/ui/AudioManager.h"

ENGINE_REGISTER_COMPONENT(ClusterBomb, "ClusterBomb")

using engine::Vec2;

void ClusterBomb::OnActive() {
    BombBase::OnActive();
    if (AudioManager* audio = AudioManager::instance())
        audio->PlaySound(audioEnum::ClusterFalling, kFallingSoundDelay);
    explodeCorou = StartRoutine(Fuse());
}

void ClusterBomb::onDisableEvent() {
    // A reused bomb must not keep an old fuse, or it could burst early on its next release.
    StopRoutine(explodeCorou);
    explodeCorou = {};
}

void ClusterBomb::PlayExplodeSound() {
    if (AudioManager* audio = AudioManager::instance())
        audio->PlaySound(audioEnum::ClusterExplode, 0);
}

void ClusterBomb::Explode(Vec2 pos, float radius, float force, int count, Vec2 damage,
                          PrefabsExplodeEffectName effect, engine::Vec3 scale) {
    BombBase::Explode(pos, radius, force, count, damage, effect, scale);
    CreateMiniClusterBombs();
}

void ClusterBomb::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (!collision.gameObject || IgnoresContactWith(*collision.gameObject)) return;
    ExplodeHere();
}

void ClusterBomb::ITeleport(Vec2 _pos) {
    PlaceAfterTeleport(_pos, gameObject()->up(), -kTeleportReach);
}

void ClusterBomb::CreateMiniClusterBombs() {
    Vec2 p = gameObject()->position().xy();
    for (int i = 0; i < kMiniBombs; ++i) {
        Vec2 offset{engine::Random::Range(kSpreadX.x, kSpreadX.y),
                    engine::Random::Range(kSpreadY.x, kSpreadY.y)};
        // An offset of (0.3, -0.3) gives -45 degrees, so the small bomb's rotation matches its
        // launch direction.
        engine::Quat rotation =
            engine::Quat::AngleZ(std::atan2(offset.y, offset.x) * engine::kRad2Deg);
        engine::GameObject* mini = SkillObjects::Spawn(PrefabsSkillName::ClusterMiniBombs, {p, 0});
        if (auto* bomb = mini ? mini->GetComponent<MiniClusterBombs>() : nullptr)
            bomb->SetStartForMiniClusterBombs(p + offset, rotation, offset);
    }
}

engine::Routine ClusterBomb::Fuse() {
    co_await engine::WaitSeconds(kFuseSeconds);
    // Cleared first, so that if the blast switches the bomb off, onDisableEvent does not stop the
    // routine that is still running.
    explodeCorou = {};
    if (!isExplode) ExplodeHere();
}

void ClusterBomb::ExplodeHere() {
    Explode(gameObject()->position().xy(), damageRadius, forceInBlock, blocksAffectedCount,
            dameToBlock, effectName, {1, 1, 1});
}
