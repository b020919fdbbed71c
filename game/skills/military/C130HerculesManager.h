#pragma once

#include "engine/core/PerRun.h"
#include "game/skills/SkillManagerBase.h"

// The bomber skill: a tap anywhere sends one cargo plane in from the right of the view; taps
// closer together than its interval send none.
class C130HerculesManager : public SkillManagerBase<C130HerculesManager> {
public:
    const char* TypeName() const override { return "C130HerculesManager"; }

    static constexpr float kInterval = 0.3f;
    static inline engine::PerRun<float> lastTimeSpawnC130Hercules{0};

    void ReleaseSkill() override;
    void CallC130Hercules();
};
