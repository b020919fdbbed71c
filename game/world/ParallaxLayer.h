#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/resources/ComponentRegistry.h"

// A piece of the far scenery. It follows the camera by a share of the camera's movement, so the
// more it follows the further away it seems; clouds also drift, and come round again about the
// view. A layer that covers the view (the sky) fills it at every zoom.
class ParallaxLayer : public engine::Behaviour {
public:
    const char* TypeName() const override { return "ParallaxLayer"; }

    // Fields: "follow" [x, y] (0 stays put in the world, 1 stays put on the screen), "drift"
    // (units a second along x), "wrap" (the width about the view a drifting layer comes round
    // in), "coverView" (scaled and placed to fill the view).
    void Read(const engine::Json& fields, engine::TemplateContext& ctx);

    engine::Vec2 follow() const { return follow_; }

    void Awake() override;
    void LateUpdate() override;

private:
    void CoverView(engine::Vec2 center, float halfHeight, float aspect);

    engine::Vec2 follow_;
    float drift_ = 0;
    float wrap_ = 0;
    bool coverView_ = false;
    engine::Vec3 home_;
    float drifted_ = 0;
};
