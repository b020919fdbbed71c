#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Graphic;

// The shared part of every control: whether it takes input, and how its target graphic looks
// while normal, pressed (held down with the pointer still over it) or disabled — by a colour
// tint over the graphic's own colour, or by swapping the image's sprite.
class Selectable : public Component, public IPointerHandler {
public:
    enum class Transition { None, ColorTint, SpriteSwap };
    enum class State { Normal, Pressed, Disabled };
    struct Colors {
        Color normal{1, 1, 1, 1};
        Color pressed{0.78f, 0.78f, 0.78f, 1};
        Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    };

    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    // Interactable, and active and enabled in the scene.
    bool IsInteractable() const { return interactable_ && isActiveAndEnabled(); }
    State state() const;

    // The graphic whose look changes; the object's own graphic unless set.
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);
    Transition transition() const { return transition_; }
    void SetTransition(Transition t);
    const Colors& colors() const { return colors_; }
    void SetColors(const Colors& c);
    void SetPressedSprite(std::string path) { pressedSprite_ = std::move(path); }
    void SetDisabledSprite(std::string path) { disabledSprite_ = std::move(path); }

    void OnPointerDown(const PointerEventData&) override;
    void OnPointerMove(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData&) override;

    void Awake() override { UpdateLook(); }
    void OnEnable() override { UpdateLook(); }
    void OnDisable() override;

protected:
    // "interactable", "transition", "normalColor", "pressedColor", "disabledColor",
    // "pressedSprite", "disabledSprite", "targetGraphic" (path)
    void ReadSelectable(const Json& fields, TemplateContext& ctx);
    void UpdateLook();

private:
    bool interactable_ = true;
    bool held_ = false;
    bool inside_ = false;
    Transition transition_ = Transition::ColorTint;
    Colors colors_;
    std::string pressedSprite_;
    std::string disabledSprite_;
    Ref<Graphic> targetGraphic_;
};

}  // namespace engine
