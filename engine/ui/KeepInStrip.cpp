/*
 * Places an element to the right of a named neighbour, then shrinks it evenly until it fits its
 * canvas. The move comes first because the room for the scale is measured from the element's left
 * edge. Lengths from the template are multiplied by the canvas scale factor before they are
 * compared with world coordinates.
 */
#include "engine/ui/KeepInStrip.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/resources/FieldReader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(KeepInStrip, "KeepInStrip")

void KeepInStrip::Read(const Json& fields, TemplateContext& ctx) {
    const FieldReader r(fields, ctx);
    r.Read("after", afterName_);
    r.Read("gap", gap_);
    r.Read("margin", margin_);
    r.Read("top", top_);
}

void KeepInStrip::ApplyLayout() {
    Canvas* canvas = gameObject()->GetComponentInParent<Canvas>();
    if (!canvas) return;
    RectTransform& rt = RectTransform::Of(*gameObject());
    const float unit = canvas->scaleFactor();
    const UiRect screen = canvas->rectTransform().WorldRect();

    if (!afterName_.empty() && !after_) after_ = GameObject::Find(afterName_);
    if (GameObject* after = after_.get(); after && after != gameObject()) {
        // Laid out before this element, so its rectangle is settled for this pass.
        float want = RectTransform::Of(*after).WorldRect().max().x + gap_ * unit;
        UiRect now = rt.WorldRect();
        if (RectTransform* parent = rt.parentRect(); parent && now.min().x != want) {
            float shift = parent->WorldToLocal({want, now.y}).x - parent->WorldToLocal(now.min()).x;
            rt.SetAnchoredPosition(rt.anchoredPosition() + Vec2{shift, 0});
        }
    }

    const float scale = gameObject()->localScale().x;
    if (scale <= 0) return;
    const UiRect now = rt.WorldRect();
    // Dividing out the current scale keeps repeated passes from compounding: 300 wide at scale 0.5
    // counts as 600, and with 450 of room `fit` becomes 0.75.
    const Vec2 full = now.size() / scale;
    float fit = 1;
    if (full.x > 0) fit = std::min(fit, (screen.max().x - margin_ * unit - now.x) / full.x);
    if (full.y > 0 && top_ > 0) fit = std::min(fit, (screen.y + top_ * unit - now.y) / full.y);
    // The floor keeps the scale positive; at zero or below, the early return above would end all
    // later fitting.
    fit = std::max(fit, 0.05f);
    if (std::abs(fit - scale) > 1e-4f) gameObject()->SetLocalScale({fit, fit, 1});
}

}  // namespace engine
