#pragma once

#include "engine/core/Layers.h"
#include "game/people/CarPart.h"
#include "game/world/IExplodeObj.h"

// A vehicle's fuel tank. When it breaks it breaks the vehicle and blows up: the blast hurts,
// sets alight and throws the objects around it, and throws the tank itself away from the
// vehicle. Fire reaches it ten times as hard as other parts.
class GasTank : public CarPart, public IExplodeObj {
public:
    static constexpr float damageRadius = 4;
    static constexpr float force = 37;
    static constexpr int blocksAffectedCount = 7;
    static constexpr engine::Vec2 dameToBlock{20, 30};
    static constexpr float kFireFactor = 10;

    const char* TypeName() const override { return "GasTank"; }
    // Fields: those of BlockBase and "canApplyForceLayer", a list of layer names.
    void Read(const engine::Json& fields, engine::TemplateContext& ctx);

    int canApplyForceLayer = engine::Layers::kAllLayers;

    void OnBrokenEvent() override;
    void IDamageByFire(float _dame) override;
    // The tank's own place and numbers, whatever is passed.
    void IExplodePhysics(engine::Vec2 pos, float damageRadius, float force,
                         int blocksAffectedCount, engine::Vec2 dameToBlock) override;
    // Always the fuel fireball.
    void IExplodeEffect(engine::Vec2 pos, PrefabsExplodeEffectName, engine::Vec3) override;
};
