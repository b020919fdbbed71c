/*
 * Tracks whether a control is held and usable, and shows that on its target graphic. Setters,
 * pointer events and OnDisable change the flags and then call UpdateLook, which sets tint and
 * sprite from the one state that state() derives. That state is not stored, so new code that
 * changes a flag must call UpdateLook as well.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/resources/FieldReader.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine {

void Selectable::ReadSelectable(const Json& fields, TemplateContext& ctx) {
    const FieldReader r(fields, ctx);
    r.Read("interactable", interactable_);
    r.ReadEnum("transition",
               {{"None", Transition::None},
                {"ColorTint", Transition::ColorTint},
                {"SpriteSwap", Transition::SpriteSwap}},
               transition_);
    r.Read("normalColor", colors_.normal);
    r.Read("pressedColor", colors_.pressed);
    r.Read("disabledColor", colors_.disabled);
    r.Read("pressedSprite", pressedSprite_);
    r.Read("disabledSprite", disabledSprite_);
    r.ReadPath("targetGraphic",
               [this](GameObject& g) { SetTargetGraphic(g.GetComponent<Graphic>()); });
}

Graphic* Selectable::targetGraphic() const {
    // When no target is held, the object's own graphic is looked up afresh on each call.
    if (Graphic* g = targetGraphic_.get()) return g;
    return gameObject()->GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    targetGraphic_ = Ref<Graphic>(graphic);
    UpdateLook();
}

void Selectable::SetInteractable(bool value) {
    interactable_ = value;
    // Forgets the press, so enabling the control again under a held finger does not show it
    // pressed.
    if (!value) held_ = false;
    UpdateLook();
}

void Selectable::SetTransition(Transition t) {
    transition_ = t;
    UpdateLook();
}

void Selectable::SetColors(const Colors& c) {
    colors_ = c;
    UpdateLook();
}

Selectable::State Selectable::state() const {
    if (!interactable_) return State::Disabled;
    // Sliding off shows the normal look but keeps `held_`, so sliding back shows the press again.
    return held_ && inside_ ? State::Pressed : State::Normal;
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable()) return;
    held_ = inside_ = true;
    UpdateLook();
}

void Selectable::OnPointerMove(const PointerEventData& e) {
    if (!held_ || inside_ == e.inside) return;
    inside_ = e.inside;
    UpdateLook();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    held_ = inside_ = false;
    UpdateLook();
}

void Selectable::OnDisable() {
    held_ = inside_ = false;
    UpdateLook();
}

void Selectable::UpdateLook() {
    Graphic* g = targetGraphic();
    if (!g) return;
    State s = state();
    // Other transitions write white, so switching away from ColorTint leaves no old tint behind.
    g->SetStateTint(transition_ != Transition::ColorTint ? Color::White()
                    : s == State::Pressed                ? colors_.pressed
                    : s == State::Disabled               ? colors_.disabled
                                                         : colors_.normal);
    if (auto* image = dynamic_cast<Image*>(g)) {
        // The override is written on every update, in the normal state too, so a pressed or
        // disabled sprite does not linger.
        const std::string* swap = transition_ != Transition::SpriteSwap ? nullptr
                                  : s == State::Pressed                 ? &pressedSprite_
                                  : s == State::Disabled                ? &disabledSprite_
                                                                        : nullptr;
        image->SetOverrideSprite(swap ? *swap : std::string());
    }
}

}  // namespace engine
