#pragma once

#include "engine/core/Math.h"
#include "engine/core/PerRun.h"
#include "engine/routine/Routine.h"
#include "game/skills/SkillManagerBase.h"

// The drone skill: a tap sends a swarm of drones from the view's edges at the tapped point,
// one after another over the cool-down; a tap during the cool-down only shows the marker.
class DroneBombManager : public SkillManagerBase<DroneBombManager> {
public:
    const char* TypeName() const override { return "DroneBombManager"; }

    static inline float countDownTime = 1.5f;
    static inline int createSll = 10;
    // Game time of the last swarm.
    static inline engine::PerRun<float> lastTimeSpawnDroneBomb{0};
    static constexpr float kMarkerSeconds = 0.35f;
    // How far below the top edge the side edges may send a drone from.
    static constexpr float kSideDrop = 30;

    void ReleaseSkill() override;
    // Its own marker, longer than the base's, which then finds it shown and draws none.
    static void DrawCircleTarget();
    // A start point on the left, top or right edge of a start-size view; the top three times
    // in five.
    static engine::Vec2 GetRandomSpawnPos();
    void OnDestroy() override;

protected:
    void InitInAwake() override;

private:
    engine::Routine CallDroneBomb();
};
