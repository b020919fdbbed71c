#pragma once

#include "engine/routine/Routine.h"
#include "game/frame/PrefabsExplodeEffectName.h"
#include "game/skills/BombBase.h"
#include "game/world/ITeleportable.h"

// A bomb with a fuse: it bursts on its first contact, or in the air 2 s after its release,
// and each burst throws nine small bombs down and sideways from where it was.
class ClusterBomb : public BombBase, public ITeleportable {
public:
    const char* TypeName() const override { return "ClusterBomb"; }

    static inline float damageRadius = 1;
    static inline float forceInBlock = 30;
    static inline int blocksAffectedCount = 3;
    static inline engine::Vec2 dameToBlock{30, 70};
    static inline PrefabsExplodeEffectName effectName =
        PrefabsExplodeEffectName::ClusterBombEffect;
    static constexpr float kFuseSeconds = 2;
    static constexpr float kFallingSoundDelay = 0.5f;
    static constexpr int kMiniBombs = 9;
    // Each small bomb leaves from within this box around the burst, never above its centre;
    // the offset is also its launch direction, unnormalised.
    static constexpr engine::Vec2 kSpreadX{-0.3f, 0.3f};
    static constexpr engine::Vec2 kSpreadY{-0.3f, 0};
    static constexpr float kTeleportReach = 5;

    void OnActive() override;
    void onDisableEvent() override;
    void PlayExplodeSound() override;
    void Explode(engine::Vec2 pos, float damageRadius, float force, int blocksAffectedCount,
                 engine::Vec2 dameToBlock, PrefabsExplodeEffectName _effectName,
                 engine::Vec3 _effectScale) override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void ITeleport(engine::Vec2 _pos) override;
    void CreateMiniClusterBombs();

private:
    engine::Routine Fuse();
    void ExplodeHere();

    engine::RoutineHandle explodeCorou;
};
