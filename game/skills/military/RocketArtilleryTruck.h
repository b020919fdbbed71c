#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "game/skills/VehicleBase.h"
#include "game/skills/military/VehicleParts.h"

namespace engine {
class ParticleSystem;
}

// The rocket-launcher truck: it drives in from the side away from the target, aims its
// launcher along the ballistic path that reaches the tapped point, fires a salvo of unguided
// rockets with a little spread, and drives back out.
class RocketArtilleryTruck : public VehicleBase {
public:
    const char* TypeName() const override { return "RocketArtilleryTruck"; }

    static inline float moveSpeed = 3;
    static inline int rocketSll = 6;
    // The mean speed the launch velocity is worked out from.
    static inline float throwSpeed = 20;
    static constexpr float kSpawnOutside = 10;
    static constexpr float kStopInside = 3;
    static constexpr float kRocketInterval = 0.25f;
    static constexpr float kAimSeconds = 1;

    engine::Vec2 spawnPos;

    void GetAllComponents() override;
    void SpawnTruck(engine::Vec2 attackPos);
    // The launch velocity from the launcher's muzzle that reaches `targetPosition` under full
    // gravity, after a flight time that grows with the distance.
    engine::Vec2 ThrowProjectile(engine::Vec2 targetPosition) const;
    void ComeBackSpawnPos();
    void HideTruck();
    void ShowTruck();
    void StartMoveAnimation(bool _clockwise);
    void StopMoveAnimation();
    void OnDisable() override;

    bool facingRight() const;
    engine::GameObject* towerAxis() const { return towerAxis_.get(); }
    engine::GameObject* rocketSpawn() const { return rocketSpawn_.get(); }
    const VehicleParts& parts() const { return parts_; }

private:
    engine::Routine LaunchRocket(engine::Vec2 targetPosition);
    void FireRocket(engine::Vec2 velocity);

    engine::Ref<engine::GameObject> rocketSpawn_;
    engine::Ref<engine::GameObject> towerAxis_;
    engine::Ref<engine::ParticleSystem> spawnEffect;
    VehicleParts parts_;
};
