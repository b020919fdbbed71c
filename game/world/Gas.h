#pragma once

#include "engine/core/Layers.h"
#include "game/world/IExplodeObj.h"
#include "game/world/UncrackedBlock.h"

// A gas bottle. Fire makes it blow up at its first tick: the blast hurts, sets alight and
// throws its neighbours, and the burst bottle flies apart in burning pieces, without dust.
class Gas : public UncrackedBlock, public IExplodeObj {
public:
    static constexpr float damageRadius = 3.5f;
    static constexpr float force = 10;
    static constexpr int blocksAffectedCount = 5;
    static constexpr engine::Vec2 dameToBlock{20, 40};
    // The bottle's pieces fly off at a speed drawn from this range.
    static constexpr float kMinPartSpeed = 15;
    static constexpr float kMaxPartSpeed = 20;

    const char* TypeName() const override { return "Gas"; }
    // Fields: those of BlockBase and "canApplyForceLayer", a list of layer names.
    void Read(const engine::Json& fields, engine::TemplateContext& ctx);

    // Layers the blast hits.
    int canApplyForceLayer = engine::Layers::kAllLayers;

    void IDamageByFire(float _dame) override;
    void OnBrokenEvent() override;
    void CreateBreakEffect(engine::Vec2) override {}
    engine::Vec2 GetRandomSpeedForBreakPart() override;

    void IExplodePhysics(engine::Vec2 pos, float _damageRadius, float _force,
                         int _blocksAffectedCount, engine::Vec2 _dameToBlock) override;
    // Always the fuel fireball, at its own size.
    void IExplodeEffect(engine::Vec2 pos, PrefabsExplodeEffectName, engine::Vec3) override;
};
