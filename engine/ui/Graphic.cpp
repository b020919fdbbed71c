/*
 * Holds what drawable elements share: the common template fields, a rectangle hit test and the
 * mapping of a local rectangle to a screen quad.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/resources/FieldReader.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform& Graphic::rectTransform() const {
    return RectTransform::Of(*gameObject());
}

void Graphic::Awake() {
    RectTransform::Of(*gameObject());
}

void Graphic::ReadGraphic(const Json& fields, TemplateContext& ctx) {
    const FieldReader r(fields, ctx);
    r.Read("color", color_);
    r.Read("raycastTarget", raycastTarget_);
}

bool Graphic::HitTest(Vec2 screenPoint) const {
    // The screen point is used as a world point unchanged, which fits screen canvases, where world
    // positions read in screen pixels.
    return rectTransform().ContainsWorldPoint(screenPoint);
}

UiQuad Graphic::MakeQuad(const UiRect& local, const UiDrawContext& ctx) const {
    const Mat34& m = gameObject()->LocalToWorld();
    UiQuad q;
    // Corners go round from minimum x and y, along x first. Each is mapped separately, so the
    // object's rotation carries into the quad.
    q.corners = {ctx.toScreen(m.MultiplyPoint({local.x, local.y, 0})),
                 ctx.toScreen(m.MultiplyPoint({local.max().x, local.y, 0})),
                 ctx.toScreen(m.MultiplyPoint({local.max().x, local.max().y, 0})),
                 ctx.toScreen(m.MultiplyPoint({local.x, local.max().y, 0}))};
    q.color = drawColor();
    q.clip = ctx.clip;
    return q;
}

}  // namespace engine
