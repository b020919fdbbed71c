#pragma once

#include <limits>

#include "engine/core/PerRun.h"
#include "engine/routine/Routine.h"
#include "game/frame/PrefabsSkillName.h"
#include "game/skills/SkillManagerBase.h"

// The thunder skill: a tap strikes lightning at the tapped point, the flash and the sound at
// once and the blow a moment later, to every world object within its radius.
class ThunderManager : public SkillManagerBase<ThunderManager> {
public:
    const char* TypeName() const override { return "ThunderManager"; }

    static inline float damageRadius = 4;
    static inline float force = 40;
    // Declared with the others; the strike hurts every object in the radius.
    static inline int blocksAffectCount = 8;
    static inline engine::Vec2 dameToBlock{40, 51};
    static inline PrefabsSkillName effectName = PrefabsSkillName::ThunderEffect;
    static inline engine::PerRun<float> lastTimeSpawnThunder{-std::numeric_limits<float>::max()};
    static constexpr float kStrikeInterval = 1.2f;
    // From the flash to the blow.
    static constexpr float kBlowDelay = 0.25f;

    int layerHit = 0;

    void ReleaseSkill() override;
    void CallAThunder();
    void EffectExplode(engine::Vec2 pos);
    void PhysicExplode(engine::Vec2 pos);
    // Strikes world objects in the radius of `pos` now; returns how many colliders it hit.
    int Strike(engine::Vec2 pos);

protected:
    void InitInAwake() override;

private:
    engine::Routine PhysicExplodeAuto(engine::Vec2 pos);
};
