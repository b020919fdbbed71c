#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/PerRun.h"
#include "game/skills/SkillManagerBase.h"

// The vines skill: a tap on a building block plants a vine nut there, which at once covers
// the blocks around it with vines; from then on the vines spread and crush by themselves
// (VinesSpearManager). Nuts keep 2 units apart.
class NutOfVinesManager : public SkillManagerBase<NutOfVinesManager> {
public:
    const char* TypeName() const override { return "NutOfVinesManager"; }

    static constexpr float minSpaceBetweenNuts = 2;
    // How near the tap a block must be to hold the nut.
    static constexpr float kNutHoldReach = 0.5f;
    // What vines grow on: building blocks and furniture.
    static inline int vineGrowOnLayer = 0;
    // Nuts planted in this run, for the state dump.
    static inline engine::PerRun<int> nutsPlanted{0};

    std::vector<engine::Ref<engine::GameObject>> nutOfVineExited;

    void ReleaseSkill() override;
    void SetNutOfVines();
    bool CheckDistanceToOthersNut(engine::Vec2 _pos);
    // Planted nuts still standing on their blocks.
    int ActiveNuts() const;

protected:
    void InitInAwake() override;
};
