#pragma once

#include "engine/core/Object.h"
#include "game/frame/PrefabsBuildingEffectName.h"
#include "game/frame/PrefabsExplodeEffectName.h"
#include "game/skills/BombBase.h"
#include "game/world/ITeleportable.h"

// The bunker buster. A trigger lets it fall through buildings, hurting and pushing each thing
// it passes and throwing dust there; its solid collider meets only the ground and other solid
// things, where it explodes around its "throughPos" and digs a hole.
class GBU_57Bomb : public BombBase, public ITeleportable {
public:
    const char* TypeName() const override { return "GBU_57Bomb"; }

    static inline float damageRadius = 7;
    static inline float forceInBlock = 80;
    static inline int blocksAffectedCount = 4;
    static inline engine::Vec2 dameToBlock{49, 59};
    static inline PrefabsExplodeEffectName effectName = PrefabsExplodeEffectName::randomExplode;
    static inline PrefabsBuildingEffectName throughEffectName =
        PrefabsBuildingEffectName::DirtThroughBuilding;
    static constexpr float kEffectScale = 2;
    // Damage to each thing passed, a whole number in this range, both ends included.
    static constexpr int kThroughDamageMin = 30;
    static constexpr int kThroughDamageMax = 50;
    // The hole's size, across.
    static constexpr engine::Vec2 kHoleSize{6, 8};
    static constexpr float kTeleportReach = 5;

    // The push, a continuous force, on each thing passed, away from the bomb.
    float throughForce = 980;

    engine::GameObject* throughPos() const { return throughPos_.get(); }

    void InitComponents() override;
    void PlayExplodeSound() override;
    void OnTriggerEnter2D(engine::Collider2D& collider) override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void ITeleport(engine::Vec2 _pos) override;

private:
    // "throughPos", or the bomb itself in a template without it.
    engine::GameObject& ThroughPoint();

    engine::Ref<engine::GameObject> throughPos_;
};
