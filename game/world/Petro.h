#pragma once

#include "engine/core/Layers.h"
#include "engine/core/PerRun.h"
#include "game/world/IExplodeObj.h"
#include "game/world/UncrackedBlock.h"

// A petrol can. Fire makes it blow up at its first tick, harder and wider than a gas bottle;
// nothing of the can is left, not even dust.
class Petro : public UncrackedBlock, public IExplodeObj {
public:
    static constexpr float damageRadius = 5;
    static constexpr float force = 140;
    static constexpr int blocksAffectedCount = 7;
    static constexpr engine::Vec2 dameToBlock{20, 30};

    // Layers the blast hits: set by the first can to start.
    static inline engine::PerRun<int> canApplyForceLayer{engine::Layers::kAllLayers};

    const char* TypeName() const override { return "Petro"; }

    void InitData() override;
    void IDamageByFire(float _dame) override;
    void OnBrokenEvent() override;
    void CreateBreakEffect(engine::Vec2) override {}
    void CreateBreakParts() override {}

    void IExplodePhysics(engine::Vec2 pos, float _damageRadius, float _force,
                         int _blocksAffectedCount, engine::Vec2 _dameToBlock) override;
    // Always the fuel fireball, at its own size.
    void IExplodeEffect(engine::Vec2 pos, PrefabsExplodeEffectName, engine::Vec3) override;
};
