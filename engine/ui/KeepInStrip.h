#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/ILayoutController.h"

namespace engine {

// Keeps its element in a strip along the foot of its canvas, however large the element's
// content grows: just right of the element named `after` (when given), and scaled down about
// its pivot as far as needed to end `margin` before the canvas's right edge and below `top`.
// A bottom-left pivot keeps that corner in place. Lengths are canvas units.
class KeepInStrip : public Component, public ILayoutController {
public:
    const char* TypeName() const override { return "KeepInStrip"; }
    // Fields: "after" (object name), "gap", "margin", "top".
    void Read(const Json& fields, TemplateContext& ctx);

    void ApplyLayout() override;

private:
    std::string afterName_;
    Ref<GameObject> after_;
    float gap_ = 0;
    float margin_ = 0;
    float top_ = 0;
};

}  // namespace engine
