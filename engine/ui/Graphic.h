#pragma once

#include <functional>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class RectTransform;

// Where a graphic is being drawn: how world points map to the screen, and the clip rectangle
// of the masks above it.
struct UiDrawContext {
    std::function<Vec2(Vec3)> toScreen;
    std::optional<UiRect> clip;
};

// Something visible on a canvas. Its colour multiplies its sprite; the look of the control it
// belongs to (pressed, disabled) multiplies it once more, so game code and control states never
// overwrite each other's colours.
class Graphic : public Component {
public:
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    Color stateTint() const { return stateTint_; }
    void SetStateTint(Color c) { stateTint_ = c; }
    // Whether it takes presses (and so blocks what is under it).
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool value) { raycastTarget_ = value; }

    RectTransform& rectTransform() const;
    // Whether a screen point falls on it.
    virtual bool HitTest(Vec2 screenPoint) const;
    virtual void Populate(UiDrawList& list, const UiDrawContext& ctx) const = 0;

    void Awake() override;

protected:
    // The common fields: "color", "raycastTarget".
    void ReadGraphic(const Json& fields, TemplateContext& ctx);
    Color drawColor() const { return color_ * stateTint_; }
    // A quad over a part of the local rectangle, mapped to the screen.
    UiQuad MakeQuad(const UiRect& local, const UiDrawContext& ctx) const;

    Color color_ = Color::White();
    Color stateTint_ = Color::White();
    bool raycastTarget_ = true;
};

}  // namespace engine
