#pragma once

#include "engine/core/PerRun.h"
#include "game/skills/SkillManagerBase.h"

// The tank skill: each tap calls a tank in from the edge of the view on the tap's side, up to
// a limit per choice of the skill.
class TankManager : public SkillManagerBase<TankManager> {
public:
    const char* TypeName() const override { return "TankManager"; }

    static constexpr int kMaxTanks = 10;
    // Tanks called since the skill was last switched off.
    static inline engine::PerRun<int> numberOfTank{0};

    void ReleaseSkill() override;
    void CallATank();
    void OnDisable() override;
    void OnDestroy() override;
};
