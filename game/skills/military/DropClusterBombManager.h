#pragma once

#include "game/skills/SkillManagerBase.h"

// The cluster bomb skill: every tap drops one more cluster bomb above the tapped point; the
// bomb plays its own falling sound.
class DropClusterBombManager : public SkillManagerBase<DropClusterBombManager> {
public:
    const char* TypeName() const override { return "DropClusterBombManager"; }

    void ReleaseSkill() override;
    void DropClusterBomb();
};
