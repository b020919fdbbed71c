#pragma once

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "game/skills/VehicleBase.h"

namespace engine {
class ParticleSystem;
}

// The attack jet. It enters at the edge of the view on the drawn line's extension, flies along
// the line at a constant speed firing its cannon, then pulls up into a climb and leaves the
// view, speeding up, and goes back to its pool.
class A10Warthog : public VehicleBase {
public:
    const char* TypeName() const override { return "A10Warthog"; }

    static inline float attackSpeed = 30;
    static inline float runAwaySpeedStart = 30;
    static inline float M61VulcanDelay = 0.035f;
    // The first burst comes this long into the run, drawn from the range.
    static constexpr engine::Vec2 kFirstBurstDelay{0.3f, 0.5f};
    // The climb of the pull-up above the line of flight, degrees.
    static constexpr float kClimbDegrees = 32;
    static constexpr float kTurnSeconds = 2.3f;
    static constexpr float kTopSpeed = 100;
    static constexpr float kSpeedGain = 10;
    // The run ends this high above the ground.
    static constexpr float kLowestFlight = 25;
    // How far the entry point may lie past a side edge before the side edge is used instead.
    static constexpr float kEdgeSlack = 1;
    static constexpr float kPointJitter = 0.2f;
    // How far beyond the side edges the jet goes back to its pool.
    static constexpr float kExitMargin = 100;

    float lastTimeTriggerM61Vulcan = 0;
    bool realBullet = false;
    float runAwayAngle = 0;

    engine::GameObject* bulletSpawn() const { return bulletSpawn_.get(); }

    void GetAllComponents() override;
    void OnDisable() override;

    void StartAttack(engine::Vec2 pointA, engine::Vec2 pointB);
    // The point where the line from A through B enters the view whose edges are given; A is
    // jittered while the line is vertical.
    static engine::Vec2 GetSpawnPosAtEdgeOfScreen(engine::Vec2& pointA, engine::Vec2 pointB,
                                                  engine::Vec2 left, engine::Vec2 top,
                                                  engine::Vec2 right);
    void TriggerM61Vulcan();
    void CheckFlyTooLow();
    bool CheckPlaneOutOriginalCamera(engine::Vec2 left, engine::Vec2 top, engine::Vec2 right) const;
    void DisableThis();

private:
    engine::Routine RunAwayAuto();
    void PullUp();

    engine::Ref<engine::ParticleSystem> A10Muzzle;
    engine::Ref<engine::GameObject> bulletSpawn_;
    engine::Tween attack_;
    bool pullingUp_ = false;
};
