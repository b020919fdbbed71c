#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {
class RectTransform;
}

// Keeps its interface rectangle, stretched over the screen, clear of the screen's cut-outs on
// the left and right. Applied when created and again whenever the screen turns.
class ClampUIFollowBunnyEar : public engine::Behaviour {
public:
    enum class Orientation { Landscape, Portrait };

    const char* TypeName() const override { return "ClampUIFollowBunnyEar"; }
    void Read(const engine::Json&, engine::TemplateContext&) {}

    void Awake() override;
    void Update() override;
    void Apply();

private:
    static Orientation ScreenOrientation();

    engine::Ref<engine::RectTransform> rect_temp;
    Orientation currentOrientation = Orientation::Landscape;
    float appliedScale_ = 0;
};
