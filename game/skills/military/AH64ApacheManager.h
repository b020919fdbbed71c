#pragma once

#include "engine/core/PerRun.h"
#include "engine/routine/Routine.h"
#include "game/skills/SkillManagerBase.h"

// The helicopter skill: a tap anywhere sends a flight of five attack helicopters in from the
// left of the view, one after another; a second tap within the flight's cool-down sends none.
class AH64ApacheManager : public SkillManagerBase<AH64ApacheManager> {
public:
    const char* TypeName() const override { return "AH64ApacheManager"; }

    static inline int createSll = 5;
    static inline float delayEachPlane = 0.2f;
    static inline engine::PerRun<float> lastTimeSpawnAH64Apache{0};
    // Where each helicopter starts: this far left of the view, this far below its top.
    static constexpr engine::Vec2 kStartBehindLeft{4, 7};
    static constexpr engine::Vec2 kStartBelowTop{10, 55};

    void ReleaseSkill() override;

private:
    engine::Routine CallAH64Apache();
};
