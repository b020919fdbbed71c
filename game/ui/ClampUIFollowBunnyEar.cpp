#include "game/ui/ClampUIFollowBunnyEar.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

ENGINE_REGISTER_COMPONENT(ClampUIFollowBunnyEar, "ClampUIFollowBunnyEar")

void ClampUIFollowBunnyEar::Awake() {
    rect_temp = &engine::RectTransform::Of(*gameObject());
    Apply();
}

// The canvas is fitted to the screen after objects are created, so a change of its scale
// counts as a turn of the screen too.
void ClampUIFollowBunnyEar::Update() {
    auto* canvas = gameObject()->GetComponentInParent<engine::Canvas>();
    float scale = canvas ? canvas->scaleFactor() : 1;
    if (ScreenOrientation() != currentOrientation || scale != appliedScale_) Apply();
}

ClampUIFollowBunnyEar::Orientation ClampUIFollowBunnyEar::ScreenOrientation() {
    engine::UiSystem& ui = engine::UiSystem::Get();
    return ui.screenWidth() >= ui.screenHeight() ? Orientation::Landscape : Orientation::Portrait;
}

// Both side offsets are measured in canvas units, the canvas being as wide as the screen's
// aspect makes it: on a screen narrower than the reference a left cut-out is not overshot.
void ClampUIFollowBunnyEar::Apply() {
    currentOrientation = ScreenOrientation();
    auto* canvas = gameObject()->GetComponentInParent<engine::Canvas>();
    if (!rect_temp || !canvas) return;
    appliedScale_ = canvas->scaleFactor();
    engine::Canvas::Offsets safe = canvas->SafeAreaOffsets();
    rect_temp->SetOffsetMin({safe.min.x, 0});
    rect_temp->SetOffsetMax({safe.max.x, 0});
}
