#pragma once

#include "game/skills/SkillManagerBase.h"

// The atom bomb skill: every tap drops one more atom bomb above the tapped point.
class DropAtomBombManager : public SkillManagerBase<DropAtomBombManager> {
public:
    const char* TypeName() const override { return "DropAtomBombManager"; }

    // The whistle starts while the bomb is still high up.
    static constexpr float kFallingSoundDelay = 1.2f;

    void ReleaseSkill() override;
};
