#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/PerRun.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/routine/Routine.h"

namespace engine {
class AreaEffector2D;
class LineRenderer;
class ParticleSystem;
class PointEffector2D;
}  // namespace engine

// A gravity beam standing on the ground. Four times over it cuts the blocks above it loose,
// lifts everything there with its "pull" field, drops a power ball that blasts a crater,
// slams what it lifted down with its "smash" field, and rests; then it goes back to its pool.
class GravityEffect : public engine::Behaviour {
public:
    const char* TypeName() const override { return "GravityEffect"; }
    // Fields: "size" (the box that loosens blocks, centred on "pull").
    void Read(const engine::Json& fields, engine::TemplateContext& ctx);

    static constexpr int kCycles = 4;
    static constexpr float kLiftSeconds = 3;
    static constexpr float kDropSeconds = 0.65f;
    static constexpr float kAfterDropSeconds = 0.5f;
    static constexpr float kSlamSeconds = 0.15f;
    static constexpr float kRestSeconds = 3;
    static constexpr float kGroundProbeLength = 70;
    static constexpr int kGroundProbeFrames = 5;
    static constexpr float kBeamBelowGround = 20;
    static constexpr float kCraterAboveGround = 8.5f;
    static constexpr float kCraterMinSize = 10;
    static constexpr float kCraterMaxSize = 13.5f;
    static constexpr float kLoosenSpin = 70;
    static constexpr int kDirtBursts = 4;
    static constexpr float kDirtSpread = 2;

    // Since the play scene was loaded (its manager resets them): lift cycles started and blocks cut
    // loose.
    static inline engine::PerRun<int> cyclesRun{0};
    static inline engine::PerRun<int> blocksLoosened{0};
    // The highest a block over the beam has been lifted above the ground.
    static inline engine::PerRun<float> highestLift{0};

    int pullableLayer = 0;
    bool inRenovationProcess = false;
    int updateIndex = 0;
    engine::Vec2 belowGroundPos;
    engine::Vec2 size{12, 45};

    engine::AreaEffector2D* pull() const { return pull_.get(); }
    engine::PointEffector2D* smash() const { return smash_.get(); }
    engine::LineRenderer* laserEffect() const { return laserEffect_.get(); }

    void Awake() override;
    void Update() override;
    void OnDisable() override;

    void RenovationProcess(engine::Vec2 _pos);
    void RemoveLinkOfBuildingInPullArea();
    void StopProcess();

private:
    engine::Routine RenovationProcessAuto();
    void DropPowerBall();
    void MeasureLift();

    engine::Ref<engine::AreaEffector2D> pull_;
    engine::Ref<engine::PointEffector2D> smash_;
    engine::Ref<engine::LineRenderer> laserEffect_;
    engine::Ref<engine::ParticleSystem> sourceEffect_;
    engine::Ref<engine::ParticleSystem> powerEffect_;
    engine::RoutineHandle process_;
};
