/*
 * Keeps one constrained number and shows it by moving the anchors of a fill and a handle. A press
 * or drag goes through FollowPointer to SetNormalizedValue and on to Set, where the number is
 * constrained, stored, shown and then announced. The setters for range and whole numbers also end
 * in Set, so the stored value follows the current limits.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/resources/FieldReader.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Slider, "Slider")
void Slider::Read(const Json& fields, TemplateContext& ctx) {
    const FieldReader r(fields, ctx);
    ReadSelectable(fields, ctx);
    // The limits and the rounding are settled before the value is read: a stored 50 in a 0..100
    // range would otherwise be cut to the default maximum of 1.
    float lo = minValue_, hi = maxValue_;
    r.Read("minValue", lo);
    r.Read("maxValue", hi);
    r.Read("wholeNumbers", wholeNumbers_);
    SetRange(lo, hi);
    r.ReadEnum("direction",
               {{"LeftToRight", Direction::LeftToRight},
                {"RightToLeft", Direction::RightToLeft},
                {"BottomToTop", Direction::BottomToTop},
                {"TopToBottom", Direction::TopToBottom}},
               direction_);
    float v = value_;
    r.Read("value", v);
    // Stored directly, so this assignment raises no event; Awake shows it.
    value_ = Constrain(v);
    r.ReadPath("fillRect", [this](GameObject& g) { SetFillRect(&RectTransform::Of(g)); });
    r.ReadPath("handleRect", [this](GameObject& g) { SetHandleRect(&RectTransform::Of(g)); });
}

void Slider::Awake() {
    Selectable::Awake();
    ShowValue();
}

int Slider::axis() const {
    return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
}

bool Slider::reversed() const {
    return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
}

// NaN and infinities become the minimum. With whole numbers in 0..10, 12.3 gives 10 and 3.6 gives
// 4.
float Slider::Constrain(float v) const {
    if (!std::isfinite(v)) v = minValue_;
    v = Clamp(v, minValue_, maxValue_);
    return wholeNumbers_ ? std::round(v) : v;
}

// Ends given in the wrong order are swapped: with the value at 8, SetRange(5, 0) makes the range
// 0..5, moves the value to 5 and notifies.
void Slider::SetRange(float min, float max) {
    if (!std::isfinite(min) || !std::isfinite(max)) return;
    minValue_ = std::min(min, max);
    maxValue_ = std::max(min, max);
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool v) {
    wholeNumbers_ = v;
    Set(value_, true);
}

void Slider::SetDirection(Direction d) {
    direction_ = d;
    ShowValue();
}

void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Slider::Set(float v, bool notify) {
    float constrained = Constrain(v);
    bool changed = constrained != value_;
    value_ = constrained;
    ShowValue();
    // Runs last, so listeners find the new value already stored and shown; one that sets the same
    // value again causes no further event.
    if (changed && notify) onValueChanged_.Invoke(value_);
}

float Slider::normalizedValue() const {
    return maxValue_ > minValue_ ? (value_ - minValue_) / (maxValue_ - minValue_) : 0;
}

void Slider::SetNormalizedValue(float t) {
    SetValue(Lerp(minValue_, maxValue_, Clamp01(t)));
}

void Slider::SetFillRect(RectTransform* rt) {
    fillRect_ = Ref<RectTransform>(rt);
    ShowValue();
}

void Slider::SetHandleRect(RectTransform* rt) {
    handleRect_ = Ref<RectTransform>(rt);
    ShowValue();
}

// Writes only the anchors along the slider's axis and keeps the others. At 0.25, a reversed slider
// fills 0.75..1 and puts the handle at 0.75.
void Slider::ShowValue() {
    float t = normalizedValue();
    int a = axis();
    if (RectTransform* fill = fillRect_.get()) {
        Vec2 lo = fill->anchorMin(), hi = fill->anchorMax();
        AxisOf(lo, a) = reversed() ? 1 - t : 0;
        AxisOf(hi, a) = reversed() ? 1 : t;
        fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = handleRect_.get()) {
        Vec2 lo = handle->anchorMin(), hi = handle->anchorMax();
        AxisOf(lo, a) = AxisOf(hi, a) = reversed() ? 1 - t : t;
        handle->SetAnchors(lo, hi);
    }
}

RectTransform& Slider::TrackRect() const {
    RectTransform* part = handleRect_ ? handleRect_.get() : fillRect_.get();
    if (part && part->parentRect()) return *part->parentRect();
    return RectTransform::Of(*gameObject());
}

// On a track running from -100 to 100, a local position of 50 gives 150 / 200 = 0.75, or 0.25 when
// reversed. A track without length has no such fraction, so the value stays.
void Slider::FollowPointer(Vec2 screen) {
    RectTransform& track = TrackRect();
    UiRect r = track.rect();
    int a = axis();
    float length = AxisOf(r.size(), a);
    if (length <= 0) return;
    float t = (AxisOf(track.WorldToLocal(screen - grabOffset_), a) - AxisOf(r.min(), a)) / length;
    SetNormalizedValue(reversed() ? 1 - Clamp01(t) : Clamp01(t));
}

void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (!IsInteractable()) return;
    grabOffset_ = {};
    RectTransform* handle = handleRect_.get();
    if (handle && handle->ContainsWorldPoint(e.position)) {
        UiRect r = handle->rect();
        Vec3 centre = handle->gameObject()->TransformPoint({r.center(), 0});
        // FollowPointer subtracts this offset: grabbed 6 pixels right of its centre, the handle's
        // centre stays 6 pixels left of the pointer.
        grabOffset_ = e.position - centre.xy();
        return;
    }
    FollowPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
    if (IsInteractable()) FollowPointer(e.position);
}

}  // namespace engine
