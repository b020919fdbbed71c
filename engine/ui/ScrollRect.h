#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiRect.h"

namespace engine {

class RectTransform;

// A viewport onto a larger content rectangle that the pointer drags and the wheel scrolls,
// vertically, horizontally or both. The content never leaves a gap inside the viewport; content
// smaller than the viewport rests where its pivot puts it (a top pivot: at the top). A released
// drag glides to a stop. The viewport clips what it shows.
class ScrollRect : public Behaviour, public IDragHandler, public IScrollHandler {
public:
    const char* TypeName() const override { return "ScrollRect"; }
    // "content" (path), "viewport" (path; default the object itself), "horizontal",
    // "vertical", "scrollSensitivity", "inertia", "decelerationRate"
    void Read(const Json& fields, TemplateContext& ctx);

    RectTransform* content() const;
    void SetContent(RectTransform* content);
    RectTransform& viewport() const;
    void SetViewport(RectTransform* viewport);
    bool horizontal() const { return horizontal_; }
    bool vertical() const { return vertical_; }
    void SetAxes(bool horizontal, bool vertical);
    // Canvas units per wheel notch.
    float scrollSensitivity() const { return scrollSensitivity_; }
    void SetScrollSensitivity(float v) { scrollSensitivity_ = v; }
    bool inertia() const { return inertia_; }
    void SetInertia(bool v) { inertia_ = v; }
    Vec2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }

    // 0 at the left / bottom end of the content, 1 at the right / top end.
    float horizontalNormalizedPosition() const { return NormalizedPosition(0); }
    float verticalNormalizedPosition() const { return NormalizedPosition(1); }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }

    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;
    void OnScroll(float notches) override;
    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    // Content bounds in viewport space, widened to the viewport's size where smaller.
    UiRect ContentBounds() const;
    Vec2 ClampOffset(Vec2 delta) const;
    void MoveContentTo(Vec2 anchored);
    float NormalizedPosition(int axis) const;
    void SetNormalizedPosition(float v, int axis);
    Vec2 PointerInViewport(Vec2 screen) const;

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = false;
    bool vertical_ = true;
    float scrollSensitivity_ = 60;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    bool dragging_ = false;
    Vec2 dragStartPointer_;
    Vec2 dragStartContent_;
    Vec2 previousContent_;
    Vec2 velocity_;
};

}  // namespace engine
