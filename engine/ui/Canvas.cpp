/*
 * Registers a canvas with UiSystem while it is enabled and fits a root overlay canvas to the
 * screen. FitScreen derives scaleFactor_ from the settings Read loads, then writes it into the
 * object's scale and rectangle. SafeAreaOffsets divides by the same factor, so it matches the
 * screen only after FitScreen has run for the current size.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/resources/FieldReader.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Canvas, "Canvas")

void Canvas::Read(const Json& fields, TemplateContext& ctx) {
    const FieldReader r(fields, ctx);
    r.ReadEnum("renderMode",
               {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                {"WorldSpace", RenderMode::WorldSpace}},
               renderMode_);
    r.Read("sortingOrder", sortingOrder_);
    Vec2 reference = referenceResolution_;
    r.Read("referenceResolution", reference);
    // FitScreen divides by both components and takes logarithms, so unless both are positive the
    // previous resolution stays.
    if (reference.x > 0 && reference.y > 0) referenceResolution_ = reference;
    float match = match_;
    r.Read("match", match);
    SetMatch(match);
}

RectTransform& Canvas::rectTransform() const {
    return RectTransform::Of(*gameObject());
}

Vec2 Canvas::size() const {
    return rectTransform().size();
}

// The search starts at the parent so that the canvas can't find itself.
bool Canvas::isRootCanvas() const {
    GameObject* parent = gameObject()->parent();
    return !parent || !parent->GetComponentInParent<Canvas>();
}

void Canvas::Awake() {
    RectTransform::Of(*gameObject());
}

void Canvas::OnEnable() {
    UiSystem::Get().AddCanvas(this);
}

void Canvas::OnDisable() {
    if (UiSystem* ui = UiSystem::Current()) ui->RemoveCanvas(this);
}

void Canvas::FitScreen(int screenWidth, int screenHeight) {
    if (renderMode_ != RenderMode::ScreenSpaceOverlay || !isRootCanvas()) return;
    // A zero size would make the logarithm infinite.
    float w = static_cast<float>(std::max(screenWidth, 1));
    float h = static_cast<float>(std::max(screenHeight, 1));
    // Matching in log space keeps a blend of width and height fair for any aspect.
    float logWidth = std::log2(w / referenceResolution_.x);
    float logHeight = std::log2(h / referenceResolution_.y);
    // With a 1920x1080 reference and a 3840x1080 screen the logs are 1 and 0; match 0.5 gives
    // 2^0.5, about 1.41, while 0 gives 2 and 1 gives 1.
    scaleFactor_ = std::exp2(Lerp(logWidth, logHeight, match_));

    GameObject* g = gameObject();
    Vec3 scale{scaleFactor_, scaleFactor_, 1};
    if (g->localScale() != scale) g->SetLocalScale(scale);
    if (g->localRotation() != Quat::Identity()) g->SetLocalRotation(Quat::Identity());
    RectTransform& rt = rectTransform();
    Vec2 canvasSize{w / scaleFactor_, h / scaleFactor_};
    if (rt.anchorMin() != Vec2{} || rt.anchorMax() != Vec2{}) rt.SetAnchors({}, {});
    if (rt.pivot() != Vec2{0.5f, 0.5f}) rt.SetPivot({0.5f, 0.5f});
    if (rt.sizeDelta() != canvasSize) rt.SetSizeDelta(canvasSize);
    Vec2 centre{w * 0.5f, h * 0.5f};
    // The centre is in screen pixels, but the anchored position is relative to the parent.
    if (g->parent()) centre = g->parent()->InverseTransformPoint({centre, 0}).xy();
    if (rt.anchoredPosition() != centre) rt.SetAnchoredPosition(centre);
}

Canvas::Offsets Canvas::SafeAreaOffsets() const {
    UiSystem& ui = UiSystem::Get();
    UiRect safe = ui.safeArea();
    float w = static_cast<float>(ui.screenWidth()), h = static_cast<float>(ui.screenHeight());
    float s = scaleFactor_;
    // The upper offset is negative, pointing inwards: width 1000, safe area from 100 to 900 and
    // scale 2 give 50 and -50.
    return {{safe.x / s, safe.y / s}, {-(w - safe.max().x) / s, -(h - safe.max().y) / s}};
}

}  // namespace engine
