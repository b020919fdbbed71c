#pragma once

#include "engine/core/Layers.h"
#include "game/world/BrockenPart.h"

// The burst gas bottle's debris: it also sets a nearby object alight now and then, up to six
// times, the first half a second after it lands.
class GasPart : public BrockenPart {
public:
    static constexpr float burnRadius = 0.4f;
    static constexpr int blockAffectedByFire = 3;
    static constexpr int kBurnAttempts = 6;

    const char* TypeName() const override { return "GasPart"; }
    // Field: "canBurnLayer", a list of layer names.
    void Read(const engine::Json& fields, engine::TemplateContext& ctx);

    int canBurnLayer = engine::Layers::kAllLayers;

    void OnEnable() override;
    void OnDisable() override;
    // Ignites the first object not yet burning among the first few found nearby.
    void BurnAround();

private:
    engine::Routine BurnAroundAuto();
};
