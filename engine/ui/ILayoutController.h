#pragma once

namespace engine {

// A component that places or sizes elements; the layout pass calls it on its object before
// descending to the children, so a parent's layout is settled before theirs.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void ApplyLayout() = 0;
};

}  // namespace engine
