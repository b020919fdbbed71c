#pragma once

namespace engine {

// Something a layout pass reads has changed (an element's placement, a layout controller's
// setting): the interface lays out again before its next events or drawing. Changes to the
// object tree and to the screen are noticed without it.
void MarkLayoutDirty();

// A component that places or sizes elements; the layout pass calls it on its object before
// descending to the children, so a parent's layout is settled before theirs.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    // Controllers that size their own element run before those that place its children.
    virtual bool SizesItself() const { return false; }
    virtual void ApplyLayout() = 0;
};

}  // namespace engine
