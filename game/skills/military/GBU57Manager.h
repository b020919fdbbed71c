#pragma once

#include "game/skills/SkillManagerBase.h"

// The bunker buster skill: every tap drops one more bunker buster above the tapped point.
class GBU57Manager : public SkillManagerBase<GBU57Manager> {
public:
    const char* TypeName() const override { return "GBU57Manager"; }

    static constexpr float kFallingSoundDelay = 0.35f;

    void ReleaseSkill() override;
    void DropGBU_57();
};
