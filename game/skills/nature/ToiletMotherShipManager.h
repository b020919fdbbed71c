#pragma once

#include "engine/core/PerRun.h"
#include "game/skills/SkillManagerBase.h"

// The laser mothership skill: a tap (at most one every 0.3 s) calls a ship to attack the
// tapped point; several may attack at once.
class ToiletMotherShipManager : public SkillManagerBase<ToiletMotherShipManager> {
public:
    const char* TypeName() const override { return "ToiletMotherShipManager"; }

    static constexpr float kTapInterval = 0.3f;
    static inline engine::PerRun<float> lastTimeSpawnToiletMotherShip{0};

    void ReleaseSkill() override;
    void CallToiletMotherShip();
};
