/*
 * Resolves the configured panel names once at start, then on each late update checks whether one
 * of those panels is open and tints or restores the control when that answer changes. The undimmed
 * colours are kept beside their graphics from the dimming until the restoring, so one loop serves
 * both directions.
 */
#include "game/ui/DimBehindPanels.h"

#include "engine/core/GameObject.h"
#include "engine/resources/FieldReader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/frame/HelperFuction.h"

ENGINE_REGISTER_COMPONENT(DimBehindPanels, "DimBehindPanels")

void DimBehindPanels::Read(const engine::Json& fields, engine::TemplateContext& ctx) {
    const engine::FieldReader r(fields, ctx);
    r.Read("panels", panelNames_);
    r.Read("dim", dim_);
}

void DimBehindPanels::Start() {
    // Climbs to the nearest canvas at or above this object, or to the topmost object when there is
    // none, so panels outside the control's own subtree can be found.
    engine::GameObject* root = gameObject();
    while (root->parent() && !root->GetComponent<engine::Canvas>()) root = root->parent();
    for (const std::string& name : panelNames_)
        if (engine::GameObject* panel = HelperFuction::FindFirstChildWithName(root, name))
            panels_.emplace_back(panel);
}

void DimBehindPanels::LateUpdate() {
    const engine::GameObject* cover = nullptr;
    for (const auto& panel : panels_)
        if (panel && panel->activeInHierarchy()) cover = panel.get();
    // Acts only on a change: a second dimming pass would record the already darkened colours as
    // the ones to give back.
    if ((cover != nullptr) == dimmed_) return;
    // A panel's own backdrop says how dark it makes what lies behind it.
    const auto* backdrop = cover ? cover->GetComponent<engine::Graphic>() : nullptr;
    SetDimmed(cover != nullptr, backdrop ? backdrop->color() : dim_);
}

void DimBehindPanels::SetDimmed(bool dimmed, engine::Color dim) {
    dimmed_ = dimmed;
    if (dimmed) {
        // The colours as they are now, to be given back when the panel closes.
        graphics_.clear();
        for (auto* g : gameObject()->GetComponentsInChildren<engine::Graphic>())
            graphics_.emplace_back(g, g->color());
    }
    for (auto& [graphic, colour] : graphics_) {
        if (!graphic) continue;
        engine::Color c = colour;
        if (dimmed) {
            // Blends towards the dim colour by its alpha: with black at 0.75, a channel of 0.8
            // becomes 0.2. The graphic's own alpha is kept.
            c.r += (dim.r - c.r) * dim.a;
            c.g += (dim.g - c.g) * dim.a;
            c.b += (dim.b - c.b) * dim.a;
        }
        graphic->SetColor(c);
    }
    for (auto* s : gameObject()->GetComponents<engine::Selectable>()) s->SetInteractable(!dimmed);
}
