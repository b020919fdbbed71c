#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "game/skills/VehicleBase.h"
#include "game/skills/military/VehicleParts.h"

namespace engine {
class ParticleSystem;
}

// The heavy missile launcher: it drives in from the side away from the target, raises its
// tube upright, launches two missiles a few seconds apart, and drives back out.
class K300PTruck : public VehicleBase {
public:
    const char* TypeName() const override { return "K300PTruck"; }

    static inline float moveSpeed = 6;
    static inline int missileInATurnCount = 2;
    static inline float missileCountdown = 4;
    // How far in from the start-size view's edge it stops, before its random share.
    static constexpr float kDriveIn = 17.5f;
    static constexpr float kSpawnOutside = 15;
    static constexpr float kTubeRaiseSeconds = 2.75f;
    static constexpr float kPistonTravel = -3.72f;

    engine::Vec2 spawnPos;

    void GetAllComponents() override;
    void SpawnTruck(engine::Vec2 attackPos);
    void ComeBackSpawnPos();
    void HideTruck();
    void ShowTruck();
    void StartMoveAnimation(bool _clockwise);
    void StopMoveAnimation();
    void OnDisable() override;

    engine::GameObject* towerAxis() const { return towerAxis_.get(); }
    engine::GameObject* towerPiston() const { return towerPiston_.get(); }
    engine::GameObject* missileFake() const { return missileFake_.get(); }
    const VehicleParts& parts() const { return parts_; }

private:
    engine::Routine LaunchRocketProcess(engine::Vec2 attackPos);
    void LaunchMissile(engine::Vec2 attackPos);
    void ShowFake(bool show);

    engine::Ref<engine::GameObject> towerAxis_;
    engine::Ref<engine::GameObject> towerPiston_;
    engine::Ref<engine::GameObject> missilePos_;
    engine::Ref<engine::GameObject> missileFake_;
    engine::Ref<engine::ParticleSystem> LaunchEffect;
    engine::Vec3 pistonRestPos_;
    VehicleParts parts_;
};
