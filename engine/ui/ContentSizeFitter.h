#pragma once

#include "engine/core/Component.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/ILayoutController.h"

namespace engine {

// Sizes its element to what the grid on the same object needs, on either axis: the content
// of a scroll list grows with its items.
class ContentSizeFitter : public Component, public ILayoutController {
public:
    enum class Fit { Unconstrained, PreferredSize };

    const char* TypeName() const override { return "ContentSizeFitter"; }
    // "horizontalFit", "verticalFit": "Unconstrained" or "PreferredSize"
    void Read(const Json& fields, TemplateContext& ctx);

    Fit horizontalFit() const { return horizontal_; }
    Fit verticalFit() const { return vertical_; }
    void SetFit(Fit horizontal, Fit vertical) {
        horizontal_ = horizontal;
        vertical_ = vertical;
        MarkLayoutDirty();
    }

    // Runs before the object's other layout, so the grid places its cells in the fitted size.
    bool SizesItself() const override { return true; }
    void ApplyLayout() override;

private:
    Fit horizontal_ = Fit::Unconstrained;
    Fit vertical_ = Fit::PreferredSize;
};

}  // namespace engine
