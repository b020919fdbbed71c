#pragma once

#include "game/skills/SkillManagerBase.h"

// The heavy-missile skill: every tap calls a launcher truck, which fires two missiles at the
// tapped point. No limit, no cool-down.
class K300PBastionManager : public SkillManagerBase<K300PBastionManager> {
public:
    const char* TypeName() const override { return "K300PBastionManager"; }

    void ReleaseSkill() override;
    void CallAK300PManagerTruck();
};
