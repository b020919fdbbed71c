#pragma once

#include "game/skills/SkillManagerBase.h"

// The black hole skill: every tap opens a black hole at the tapped point; any number may be
// open at once.
class BlackHoleManager : public SkillManagerBase<BlackHoleManager> {
public:
    const char* TypeName() const override { return "BlackHoleManager"; }

    void ReleaseSkill() override;
    void CallABlackHole();
};
