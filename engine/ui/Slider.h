#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

// A value between `minValue` and `maxValue` (0..1 by default), shown by a fill that grows from
// the start and a knob at the value. Pressing the track jumps the value to the pointer; dragging
// follows it. Pressing the knob keeps the grab offset, so the value does not jump.
class Slider : public Selectable, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    const char* TypeName() const override { return "Slider"; }
    // "minValue", "maxValue", "wholeNumbers", "value", "direction", "fillRect" (path),
    // "handleRect" (path), and the Selectable fields.
    void Read(const Json& fields, TemplateContext& ctx);

    float value() const { return value_; }
    // Clamped (and rounded for whole numbers); notifies the listeners when it changes.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float t);
    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    void SetRange(float min, float max);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool v);
    Direction direction() const { return direction_; }
    void SetDirection(Direction d);
    UiEvent<float>& onValueChanged() { return onValueChanged_; }

    void SetFillRect(RectTransform* rt);
    void SetHandleRect(RectTransform* rt);

    void OnPointerDown(const PointerEventData& e) override;
    bool DragsWithoutThreshold() const override { return true; }
    void OnDrag(const PointerEventData& e) override;
    void Awake() override;

private:
    float Constrain(float v) const;
    void Set(float v, bool notify);
    void ShowValue();
    // The rectangle the pointer is measured against: the knob's or the fill's parent.
    RectTransform& TrackRect() const;
    void FollowPointer(Vec2 screen);
    int axis() const;
    bool reversed() const;

    float minValue_ = 0, maxValue_ = 1, value_ = 0;
    bool wholeNumbers_ = false;
    Direction direction_ = Direction::LeftToRight;
    Ref<RectTransform> fillRect_;
    Ref<RectTransform> handleRect_;
    Vec2 grabOffset_;
    UiEvent<float> onValueChanged_;
};

}  // namespace engine
