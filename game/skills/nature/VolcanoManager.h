#pragma once

#include <limits>

#include "game/skills/SkillManagerBase.h"

// The volcano skill: a tap raises a volcano at the tapped x, at most one every few seconds.
class VolcanoManager : public SkillManagerBase<VolcanoManager> {
public:
    const char* TypeName() const override { return "VolcanoManager"; }

    // Seconds after an accepted tap during which taps do nothing.
    static constexpr float kTapInterval = 4;

    float lastTimeCallVolcano = -std::numeric_limits<float>::max();

    void ReleaseSkill() override;
    void CallAVolcano();
};
