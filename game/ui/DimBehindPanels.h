#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {
class Graphic;
}

// For a control drawn above the panels that should cover it (the settings gear over the map
// chooser, the rating window and a lesson's dark panel): while any of those panels is open,
// the control is dimmed as the panel's backdrop dims what lies behind it, and does not take
// presses.
class DimBehindPanels : public engine::Behaviour {
public:
    const char* TypeName() const override { return "DimBehindPanels"; }
    // Fields: "panels" [object names, found under the same canvas], "dim" (the colour to dim
    // with under a panel that has no backdrop picture of its own).
    void Read(const engine::Json& fields, engine::TemplateContext& ctx);

    bool dimmed() const { return dimmed_; }

    void Start() override;
    void LateUpdate() override;

private:
    void SetDimmed(bool dimmed, engine::Color dim);

    std::vector<std::string> panelNames_;
    engine::Color dim_{0, 0, 0, 0.75f};
    std::vector<engine::Ref<engine::GameObject>> panels_;
    std::vector<std::pair<engine::Ref<engine::Graphic>, engine::Color>> graphics_;
    bool dimmed_ = false;
};
