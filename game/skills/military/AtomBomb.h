#pragma once

#include "game/frame/PrefabsExplodeEffectName.h"
#include "game/skills/BombBase.h"
#include "game/world/ITeleportable.h"

// The largest explosion of the game, dropped from the top of the view. On its first contact
// it blasts everything within 26 units, shakes the camera hard and digs a crater into the
// ground around a point above the impact, so that what stood there falls in.
class AtomBomb : public BombBase, public ITeleportable {
public:
    const char* TypeName() const override { return "AtomBomb"; }

    static inline float damageRadius = 26;
    static inline float forceInBlock = 120;
    static inline int blocksAffectedCount = 30;
    static inline engine::Vec2 dameToBlock{250, 300};
    static inline PrefabsExplodeEffectName effectName = PrefabsExplodeEffectName::AtomBombEffect;
    // The blast's force is drawn once per bomb from this share of forceInBlock up to all of it.
    static constexpr float kLeastForceShare = 0.85f;
    // The crater is centred this far above the bomb; its radius is the blast's plus a draw
    // from this range, so its floor lies 24 to 27 units below the bomb.
    static constexpr float kCraterRise = 11;
    static constexpr engine::Vec2 kCraterRadiusGain{9, 12};
    // How far past a teleport gate's exit the bomb comes out, against its up axis.
    static constexpr float kTeleportReach = 5;

    void PlayExplodeSound() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void ITeleport(engine::Vec2 _pos) override;
};
