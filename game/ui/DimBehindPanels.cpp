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
    engine::GameObject* root = gameObject();
    while (root->parent() && !root->GetComponent<engine::Canvas>()) root = root->parent();
    for (const std::string& name : panelNames_)
        if (engine::GameObject* panel = HelperFuction::FindFirstChildWithName(root, name))
            panels_.emplace_back(panel);
}

void DimBehindPanels::LateUpdate() {
    bool covered = false;
    for (const auto& panel : panels_) covered |= panel && panel->activeInHierarchy();
    if (covered != dimmed_) SetDimmed(covered);
}

void DimBehindPanels::SetDimmed(bool dimmed) {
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
            c.r += (dim_.r - c.r) * dim_.a;
            c.g += (dim_.g - c.g) * dim_.a;
            c.b += (dim_.b - c.b) * dim_.a;
        }
        graphic->SetColor(c);
    }
    for (auto* s : gameObject()->GetComponents<engine::Selectable>()) s->SetInteractable(!dimmed);
}
