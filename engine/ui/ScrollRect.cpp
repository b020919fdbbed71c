/*
 * Scrolls a content rectangle behind a viewport by changing the content's anchored position.
 * Drags, the wheel and glides all go through MoveContentTo, which holds disabled axes still and
 * adds the correction from ClampOffset so that no gap opens. LateUpdate measures speed from the
 * content's movement during a drag, spends it as a glide after release, and otherwise clamps the
 * resting content again. Setting a normalized position writes to the content directly and ends a
 * glide.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/resources/FieldReader.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(ScrollRect, "ScrollRect")
namespace {

// Tolerance for comparing edges, so that a rounding remainder is not corrected as a gap.
constexpr float kSlack = 0.001f;
// Below this speed (canvas units per second) a glide stops.
constexpr float kRestSpeed = 1;

}  // namespace

void ScrollRect::Read(const Json& fields, TemplateContext& ctx) {
    const FieldReader r(fields, ctx);
    r.ReadPath("content", [this](GameObject& g) { SetContent(&RectTransform::Of(g)); });
    r.ReadPath("viewport", [this](GameObject& g) { SetViewport(&RectTransform::Of(g)); });
    r.Read("horizontal", horizontal_);
    r.Read("vertical", vertical_);
    r.Read("scrollSensitivity", scrollSensitivity_);
    r.Read("inertia", inertia_);
    r.Read("decelerationRate", decelerationRate_);
    // A rate above 1 would make a glide gain speed in LateUpdate.
    decelerationRate_ = Clamp01(decelerationRate_);
}

void ScrollRect::Awake() {
    GameObject* view = viewport().gameObject();
    if (!view->GetComponent<RectMask>()) view->AddComponent<RectMask>();
}

RectTransform* ScrollRect::content() const {
    return content_.get();
}
void ScrollRect::SetContent(RectTransform* content) {
    content_ = Ref<RectTransform>(content);
}

RectTransform& ScrollRect::viewport() const {
    if (RectTransform* v = viewport_.get()) return *v;
    return RectTransform::Of(*gameObject());
}

void ScrollRect::SetViewport(RectTransform* viewport) {
    viewport_ = Ref<RectTransform>(viewport);
    // Before Awake no mask is added here, since Awake masks whichever viewport is set by then.
    if (viewport && awoken() && !viewport->gameObject()->GetComponent<RectMask>())
        viewport->gameObject()->AddComponent<RectMask>();
}

void ScrollRect::SetAxes(bool horizontal, bool vertical) {
    horizontal_ = horizontal;
    vertical_ = vertical;
}

UiRect ScrollRect::ContentBounds() const {
    RectTransform* c = content();
    if (!c) return viewport().rect();
    RectTransform& view = viewport();
    auto corners = c->WorldCorners();
    Vec2 lo = view.WorldToLocal(corners[0].xy()), hi = lo;
    for (const Vec3& p : corners) {
        Vec2 l = view.WorldToLocal(p.xy());
        lo = {std::min(lo.x, l.x), std::min(lo.y, l.y)};
        hi = {std::max(hi.x, l.x), std::max(hi.y, l.y)};
    }
    Vec2 viewSize = view.rect().size();
    Vec2 pivot = c->pivot();
    for (int a = 0; a < 2; ++a) {
        // Content smaller than the view is padded according to its pivot: 100 tall in a 300 tall
        // view leaves an excess of 200, and a pivot y of 1 puts all of it below, so clamping
        // brings the content's top to the view's top.
        float excess = AxisOf(viewSize, a) - (AxisOf(hi, a) - AxisOf(lo, a));
        if (excess > 0) {
            AxisOf(lo, a) -= excess * AxisOf(pivot, a);
            AxisOf(hi, a) += excess * (1 - AxisOf(pivot, a));
        }
    }
    return UiRect::MinMax(lo, hi);
}

Vec2 ScrollRect::ClampOffset(Vec2 delta) const {
    UiRect view = viewport().rect();
    UiRect bounds = ContentBounds();
    Vec2 offset;
    bool enabled[2] = {horizontal_, vertical_};
    for (int a = 0; a < 2; ++a) {
        if (!enabled[a]) continue;
        float lo = AxisOf(bounds.min(), a) + AxisOf(delta, a),
              hi = AxisOf(bounds.max(), a) + AxisOf(delta, a);
        float toMin = AxisOf(view.min(), a) - lo;  // negative: a gap at the start
        float toMax = AxisOf(view.max(), a) - hi;  // positive: a gap at the end
        // The bounds are at least as large as the view, so closing a gap at one end opens none at
        // the other beyond rounding. With the view at 0 to 300 and bounds at 0 to 500, a delta of
        // 50 puts `lo` at 50 and the offset becomes -50.
        if (toMin < -kSlack)
            AxisOf(offset, a) = toMin;
        else if (toMax > kSlack)
            AxisOf(offset, a) = toMax;
    }
    return offset;
}

void ScrollRect::MoveContentTo(Vec2 anchored) {
    RectTransform* c = content();
    if (!c) return;
    Vec2 current = c->anchoredPosition();
    if (!horizontal_) anchored.x = current.x;
    if (!vertical_) anchored.y = current.y;
    anchored += ClampOffset(anchored - current);
    if (anchored != current) c->SetAnchoredPosition(anchored);
}

Vec2 ScrollRect::PointerInViewport(Vec2 screen) const {
    return viewport().WorldToLocal(screen);
}

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
    if (!content()) return;
    dragging_ = true;
    velocity_ = {};
    // From where the finger went down, so the content stays under it past the drag threshold.
    dragStartPointer_ = PointerInViewport(e.pressPosition);
    dragStartContent_ = previousContent_ = content()->anchoredPosition();
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    if (!dragging_ || !content()) return;
    // Measured from the start of the drag, not from the last frame, so pointer travel past an end
    // is not accumulated and the content meets the finger again on the way back.
    MoveContentTo(dragStartContent_ + PointerInViewport(e.position) - dragStartPointer_);
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
    // The velocity is kept, as LateUpdate turns it into the glide.
    dragging_ = false;
}

void ScrollRect::OnScroll(float notches) {
    RectTransform* c = content();
    if (!c) return;
    // Positive notches lower the content, which brings its upper part into view.
    Vec2 delta{0, -notches};
    // A vertical-only view takes the wheel; a horizontal-only one turns it sideways.
    if (horizontal_ && !vertical_) delta = {notches, 0};
    velocity_ = {};
    MoveContentTo(c->anchoredPosition() + delta * scrollSensitivity_);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content();
    float dt = Time::deltaTime;
    if (!c || dt <= 0) return;
    Vec2 position = c->anchoredPosition();
    if (dragging_) {
        Vec2 frameVelocity = (position - previousContent_) / dt;
        // Blends in the newest speed, so one jerky frame counts for little and a finger held still
        // lets the speed fade. At a `dt` of 0.02 the weight is 0.2; from 0.1 on, the new speed
        // replaces the old.
        velocity_ = Vec2::Lerp(velocity_, frameVelocity, std::min(1.0f, dt * 10));
    } else if (inertia_ && velocity_ != Vec2{}) {
        // Raising the rate to `dt` makes the decay independent of frame rate: at 0.135, a speed of
        // 1000 falls to 135 after one second.
        velocity_ *= std::pow(decelerationRate_, dt);
        if (velocity_.Length() < kRestSpeed) velocity_ = {};
        Vec2 target = position + velocity_ * dt;
        Vec2 offset = ClampOffset(target - position);
        // Stopped by an end of the content.
        if (offset.x != 0) velocity_.x = 0;
        if (offset.y != 0) velocity_.y = 0;
        MoveContentTo(target);
    } else {
        velocity_ = {};
        // Content that shrank or moved leaves no gap.
        MoveContentTo(position);
    }
    // Read back after clamping, so the next drag speed reflects how far the content really moved.
    previousContent_ = c->anchoredPosition();
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {};
}

float ScrollRect::NormalizedPosition(int axis) const {
    UiRect view = viewport().rect();
    UiRect bounds = ContentBounds();
    float hidden = AxisOf(bounds.size(), axis) - AxisOf(view.size(), axis);
    // With nothing hidden there is no range to divide by, so the result is one of the two ends.
    if (hidden <= kSlack)
        return AxisOf(view.min(), axis) > AxisOf(bounds.min(), axis) ? 1.0f : 0.0f;
    return (AxisOf(view.min(), axis) - AxisOf(bounds.min(), axis)) / hidden;
}

void ScrollRect::SetNormalizedPosition(float v, int axis) {
    RectTransform* c = content();
    // An infinite or NaN value leaves both the position and a running glide as they are.
    if (!c || !std::isfinite(v)) return;
    UiRect view = viewport().rect();
    UiRect bounds = ContentBounds();
    float hidden = AxisOf(bounds.size(), axis) - AxisOf(view.size(), axis);
    // The inverse of NormalizedPosition: with the view's minimum at 0 and 200 hidden, 0.25 puts
    // the content's minimum at -50.
    float wantedMin = AxisOf(view.min(), axis) - Clamp01(v) * hidden;
    Vec2 anchored = c->anchoredPosition();
    AxisOf(anchored, axis) += wantedMin - AxisOf(bounds.min(), axis);
    velocity_ = {};
    c->SetAnchoredPosition(anchored);
}

}  // namespace engine
