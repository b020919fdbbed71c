/*
 * Sets an element's width, height or both to the preferred size of the GridLayoutGroup on the same
 * object, and does nothing when there is no grid.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/GameObject.h"
#include "engine/resources/FieldReader.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(ContentSizeFitter, "ContentSizeFitter")

void ContentSizeFitter::Read(const Json& fields, TemplateContext& ctx) {
    const FieldReader r(fields, ctx);
    auto names = {std::pair{"Unconstrained", Fit::Unconstrained},
                  std::pair{"PreferredSize", Fit::PreferredSize}};
    r.ReadEnum("horizontalFit", names, horizontal_);
    r.ReadEnum("verticalFit", names, vertical_);
}

void ContentSizeFitter::ApplyLayout() {
    auto* grid = gameObject()->GetComponent<GridLayoutGroup>();
    if (!grid) return;
    RectTransform& rt = RectTransform::Of(*gameObject());
    // Measured once, before either axis changes. A flexible grid filling rows takes its columns
    // from the current width, so a width set below affects the height only when ApplyLayout runs
    // again.
    Vec2 preferred = grid->PreferredSize();
    if (horizontal_ == Fit::PreferredSize && rt.size().x != preferred.x)
        rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, preferred.x);
    if (vertical_ == Fit::PreferredSize && rt.size().y != preferred.y)
        rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, preferred.y);
}

}  // namespace engine
