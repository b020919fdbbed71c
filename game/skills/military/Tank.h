#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Physics2D.h"
#include "engine/routine/Routine.h"
#include "game/frame/PrefabsExplodeEffectName.h"
#include "game/skills/VehicleBase.h"
#include "game/skills/military/VehicleParts.h"

namespace engine {
class ParticleSystem;
}

// A tank called onto the ground at the edge of the view: it fades in, drives a few units in,
// turns its turret towards the tapped point and fires a hitscan shell along the barrel every
// few seconds until its pool takes it back.
class Tank : public VehicleBase {
public:
    const char* TypeName() const override { return "Tank"; }

    static inline float moveSpeed = 3;
    static inline float attackCountDown = 2.75f;
    static inline float maxRangeAttack = 130;
    static inline float directionHitDame = 20;
    static inline engine::Vec2 aroundHitDame{40, 55};
    static inline float rangeDameAoe = 2;
    static inline float forceInBlock = 65;
    static inline PrefabsExplodeEffectName effectName = PrefabsExplodeEffectName::TankHitEffect;
    // Seconds the turret takes to turn onto its target.
    static constexpr float kAimSeconds = 1;

    int shootLayer = 0;
    engine::Vec2 canonOriginalPos;
    engine::Vec2 RecentSpawnPos;
    engine::RaycastHit2D hit;

    void GetAllComponents() override;
    void SpawnTank(engine::Vec2 attackPos);
    void ShowTank();
    void StartMoveAnimation();
    void StopMoveAnimation();
    void RotateCannon(engine::Vec2 target);
    void ShootRayCast();
    void OnDisable() override;

    bool facingRight() const;
    engine::GameObject* spawnPos() const { return spawnPos_.get(); }
    engine::GameObject* towerAxis() const { return towerAxis_.get(); }
    engine::GameObject* cannon() const { return cannon_.get(); }
    const VehicleParts& parts() const { return parts_; }

private:
    engine::Routine AimThenFire(float turretAngle);
    engine::Routine FireAuto();
    // The barrel's direction as drawn: the turret's right axis, mirrored with the tank.
    engine::Vec2 ShotDirection() const;
    static void ShowHitEffect(engine::Vec2 at);

    engine::Ref<engine::GameObject> spawnPos_;
    engine::Ref<engine::GameObject> towerAxis_;
    engine::Ref<engine::GameObject> cannon_;
    engine::Ref<engine::ParticleSystem> FireEffect;
    VehicleParts parts_;
};
