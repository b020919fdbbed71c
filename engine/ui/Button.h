#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// A press-and-release control. It clicks when the pointer is released over the button that
// took the press; a disabled button takes presses (so nothing under it does) but never clicks.
class Button : public Selectable {
public:
    const char* TypeName() const override { return "Button"; }
    void Read(const Json& fields, TemplateContext& ctx) { ReadSelectable(fields, ctx); }

    UiEvent<>& onClick() { return onClick_; }
    // Runs the click listeners from code, as the button's own action; no state is checked.
    void Invoke() const { onClick_.Invoke(); }

    void OnPointerClick(const PointerEventData&) override;

private:
    UiEvent<> onClick_;
};

}  // namespace engine
