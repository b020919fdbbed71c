#pragma once

#include "game/skills/SkillManagerBase.h"

// The rocket-artillery skill: every tap calls a launcher truck, which fires one salvo at the
// tapped point. No limit, no cool-down.
class RocketArtilleryManager : public SkillManagerBase<RocketArtilleryManager> {
public:
    const char* TypeName() const override { return "RocketArtilleryManager"; }

    void ReleaseSkill() override;
    void CallARocketArtilleryTruck();
};
