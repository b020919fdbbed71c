#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/resources/ComponentRegistry.h"

// The tornado's pull: a tall box over its base in which everything on its mask is drawn
// towards the axis and lifted, the more the lower it is, and flung outwards near the top.
// Accelerations, not forces, so a wall block rises like a bottle. Blocks close to the axis are
// torn from their welds, so the wind takes a building apart instead of leaning on it.
class TornadoWind : public engine::Behaviour {
public:
    const char* TypeName() const override { return "TornadoWind"; }
    // "size" [width, height], "lift", "inward", "fling", "tearRadius", "tearChancePerSecond",
    // "colliderMask" (layer names).
    void Read(const engine::Json& fields, engine::TemplateContext& ctx);

    engine::Vec2 size{8, 40};
    // Upward acceleration at the base, fading to none at the top (units/s²).
    float lift = 14;
    // Acceleration towards the axis at the funnel's edge, less nearer the axis (units/s²).
    float inward = 10;
    // Outward acceleration in the top fifth, where the funnel lets things go (units/s²).
    float fling = 12;
    float tearRadius = 2.5f;
    float tearChancePerSecond = 1.5f;
    int colliderMask = engine::Layers::kAllLayers;

    // The acceleration the wind gives at `offset` from the base of its axis; zero outside.
    engine::Vec2 AccelerationAt(engine::Vec2 offset) const;
    // Bodies pushed in the last step.
    int caught() const { return caught_; }

    void FixedUpdate() override;

private:
    int caught_ = 0;
};
