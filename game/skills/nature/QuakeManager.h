#pragma once

#include <limits>

#include "engine/core/PerRun.h"
#include "game/skills/SkillManagerBase.h"

// The quake skill: a tap starts the ground's earthquake, unless the last one ended less than a
// moment ago.
class QuakeManager : public SkillManagerBase<QuakeManager> {
public:
    const char* TypeName() const override { return "QuakeManager"; }

    static inline float timeEarthquake = 7;
    static inline engine::PerRun<float> lastTimeSpawnQuake{-std::numeric_limits<float>::max()};
    // Rest after a quake's end before the next may start.
    static constexpr float kRestAfterQuake = 2;

    void ReleaseSkill() override;
    void CallQuake();
};
