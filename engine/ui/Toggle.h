#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Graphic;

// An on/off switch: a click flips it. `graphic` shows while on and `offGraphic` while off.
class Toggle : public Selectable {
public:
    const char* TypeName() const override { return "Toggle"; }
    // "isOn", "graphic" (path), "offGraphic" (path), and the Selectable fields.
    void Read(const Json& fields, TemplateContext& ctx);

    bool isOn() const { return isOn_; }
    // Notifies the listeners when the state changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    UiEvent<bool>& onValueChanged() { return onValueChanged_; }

    void SetGraphic(Graphic* g);
    void SetOffGraphic(Graphic* g);

    void OnPointerClick(const PointerEventData&) override;
    void Awake() override;

private:
    void ShowState();

    bool isOn_ = true;
    Ref<Graphic> graphic_;
    Ref<Graphic> offGraphic_;
    UiEvent<bool> onValueChanged_;
};

}  // namespace engine
