#pragma once

#include "game/frame/BaseUI.h"
#include "engine/resources/ComponentRegistry.h"

// The interface shown while playing: the skill tabs, the tap marker and aiming arrows, and the
// map buttons. Its elements are found by name below it.
class UIManager : public BaseUI<UIManager> {
public:
    const char* TypeName() const override { return "UIManager"; }
    void Read(const engine::Json&, engine::TemplateContext&) {}
};
