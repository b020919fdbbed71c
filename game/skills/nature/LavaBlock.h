#pragma once

#include "game/frame/PrefabsExplodeEffectName.h"
#include "game/skills/nature/BurningProjectile.h"

// A burning rock thrown by a volcano: its collider stays off until it has cleared the crater,
// and it explodes on its first contact.
class LavaBlock : public BurningProjectile {
public:
    const char* TypeName() const override { return "LavaBlock"; }

    static inline float damageRadius = 5;
    static inline float forceInBlock = 50;
    static inline int blocksAffectedCount = 4;
    static inline engine::Vec2 dameToBlock{78, 90};
    static inline PrefabsExplodeEffectName effectName = PrefabsExplodeEffectName::LavaBlockEffect;
    static inline float lifeTime = 10;
    static inline float timeActiveFromActive = 2;

    void OnActive() override;
    void PlayExplodeSound() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

protected:
    float ColliderOffSeconds() const override { return timeActiveFromActive; }
    float LifeSeconds() const override { return lifeTime; }
};
