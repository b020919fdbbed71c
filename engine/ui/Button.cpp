/*
 * Runs the click listeners on a pointer click while interactable.
 */
#include "engine/ui/Button.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Button, "Button")

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) Invoke();
}

}  // namespace engine
