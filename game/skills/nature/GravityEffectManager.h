#pragma once

#include "game/skills/SkillManagerBase.h"

// The gravity weapon skill: a tap brings a beam down onto the ground under the tapped x, at
// most one every 0.7 s.
class GravityEffectManager : public SkillManagerBase<GravityEffectManager> {
public:
    const char* TypeName() const override { return "GravityEffectManager"; }

    static constexpr float kTapInterval = 0.7f;

    float lastTimeCreateGravity = 0;

    void ReleaseSkill() override;
    void CreateGravityArea();
};
