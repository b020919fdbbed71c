#pragma once

#include "engine/core/Component.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {

// Clips the drawing and the presses of everything below it to its own rectangle (the viewport
// of a scroll view).
class RectMask : public Component {
public:
    const char* TypeName() const override { return "RectMask"; }
    void Read(const Json&, TemplateContext&) {}
};

}  // namespace engine
