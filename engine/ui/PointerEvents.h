#pragma once

#include "engine/core/Math.h"

namespace engine {

struct PointerEventData {
    int pointerId = 0;
    Vec2 position;       // screen pixels
    Vec2 delta;          // movement since the last event of this press
    Vec2 pressPosition;  // where the press began
    // For moves of a pressed pointer: whether it is over the element that took the press.
    bool inside = true;
};

// Implemented by controls that take presses. The event system finds the first implementer at
// or above the topmost raycast target under the pointer; that one owns the press until release.
class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    virtual void OnPointerDown(const PointerEventData&) {}
    // Every frame the pressed pointer is held, whether or not it moved.
    virtual void OnPointerMove(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    // Release over the same element that took the press, with no drag taken by another.
    virtual void OnPointerClick(const PointerEventData&) {}
};

// Implemented by controls that follow a moving press (sliders, scroll views). A drag begins once
// the pointer has moved the drag threshold, or at once for controls that ask for it; a drag taken
// by an element other than the pressed one cancels that element's click.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual bool DragsWithoutThreshold() const { return false; }
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
};

class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    // `notches`: wheel movement, positive away from the user.
    virtual void OnScroll(float notches) = 0;
};

}  // namespace engine
