/*
 * Holds an on/off state and enables one graphic for on and another for off. Clicks go through
 * SetIsOn, which stores and shows the state before it notifies, while loading and the silent
 * setter raise no event.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/GameObject.h"
#include "engine/resources/FieldReader.h"
#include "engine/ui/Graphic.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Toggle, "Toggle")

void Toggle::Read(const Json& fields, TemplateContext& ctx) {
    const FieldReader r(fields, ctx);
    ReadSelectable(fields, ctx);
    // Stored before the graphics are assigned, because their setters call ShowState, which reads
    // it.
    r.Read("isOn", isOn_);
    r.ReadPath("graphic", [this](GameObject& g) { SetGraphic(g.GetComponent<Graphic>()); });
    r.ReadPath("offGraphic", [this](GameObject& g) { SetOffGraphic(g.GetComponent<Graphic>()); });
}

void Toggle::Awake() {
    Selectable::Awake();
    ShowState();
}

void Toggle::SetIsOn(bool on) {
    // Setting the current state again stops here, so a listener may safely repeat it without
    // looping.
    if (on == isOn_) return;
    SetIsOnWithoutNotify(on);
    onValueChanged_.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowState();
}

void Toggle::SetGraphic(Graphic* g) {
    graphic_ = Ref<Graphic>(g);
    ShowState();
}

void Toggle::SetOffGraphic(Graphic* g) {
    offGraphic_ = Ref<Graphic>(g);
    ShowState();
}

// Either graphic may be unset; the other is still switched.
void Toggle::ShowState() {
    if (Graphic* g = graphic_.get()) g->SetEnabled(isOn_);
    if (Graphic* g = offGraphic_.get()) g->SetEnabled(!isOn_);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

}  // namespace engine
