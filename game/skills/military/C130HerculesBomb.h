#pragma once

#include "game/frame/PrefabsExplodeEffectName.h"
#include "game/skills/BombBase.h"

// One bomb of the bomber's stick; it explodes on its first contact.
class C130HerculesBomb : public BombBase {
public:
    const char* TypeName() const override { return "C130HerculesBomb"; }

    static inline float damageRadius = 1.5f;
    static inline float forceInBlock = 50;
    static inline int blocksAffectedCount = 7;
    static inline engine::Vec2 dameToBlock{40, 70};
    static inline PrefabsExplodeEffectName effectName = PrefabsExplodeEffectName::randomExplode;

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};
