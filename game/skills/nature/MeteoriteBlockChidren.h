#pragma once

#include "game/frame/PrefabsExplodeEffectName.h"
#include "game/skills/nature/BurningProjectile.h"

// A small meteorite thrown on by a large one's burst: it explodes on contact and, half of the
// time, sets the buildings around it on fire.
class MeteoriteBlockChidren : public BurningProjectile {
public:
    const char* TypeName() const override { return "MeteoriteBlockChidren"; }
    // Fields of BombBase, and "buildingLayer", a list of layer names.
    void Read(const engine::Json& fields, engine::TemplateContext& ctx);

    static inline float damageRadius = 1;
    static inline float forceInBlock = 35;
    static inline int blocksAffectedCount = 2;
    static inline engine::Vec2 dameToBlock{20, 30};
    static inline PrefabsExplodeEffectName effectName = PrefabsExplodeEffectName::randomExplode;
    static inline float lifeTime = 6;
    static inline float timeActiveColliderFromEnable = 0.07f;
    static inline float burnRadius = 3;
    static inline int blockAffectedByFire = 5;
    // However many the circle holds, no more than this many are set alight.
    static constexpr int kMostLitAtOnce = 4;

    // What catches fire: "everything" until creation, then the building blocks unless the
    // template chose another mask.
    int buildingLayer = engine::Layers::kAllLayers;

    void InitComponents() override;
    void SpawnChildrenMeteorite(engine::Vec2 spawnPos, engine::Vec2 direction);
    // Sets alight the first few objects within `burnRadius`; returns how many were lit.
    int BurnAround();
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

protected:
    float ColliderOffSeconds() const override { return timeActiveColliderFromEnable; }
    float LifeSeconds() const override { return lifeTime; }
    int TrailCheckFrames() const override { return 4; }
};
