#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/resources/TemplateFields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiJson.h"

namespace engine {

RectTransform& Graphic::rectTransform() const {
    return RectTransform::Of(*gameObject());
}

void Graphic::Awake() {
    RectTransform::Of(*gameObject());
}

void Graphic::ReadGraphic(const Json& fields, TemplateContext& ctx) {
    ReadField(fields, "color", &color_, ctx);
    ReadField(fields, "raycastTarget", &raycastTarget_, ctx);
}

bool Graphic::HitTest(Vec2 screenPoint) const {
    return rectTransform().ContainsWorldPoint(screenPoint);
}

UiQuad Graphic::MakeQuad(const UiRect& local, const UiDrawContext& ctx) const {
    const Mat34& m = gameObject()->LocalToWorld();
    UiQuad q;
    q.corners = {ctx.toScreen(m.MultiplyPoint({local.x, local.y, 0})),
                 ctx.toScreen(m.MultiplyPoint({local.max().x, local.y, 0})),
                 ctx.toScreen(m.MultiplyPoint({local.max().x, local.max().y, 0})),
                 ctx.toScreen(m.MultiplyPoint({local.x, local.max().y, 0}))};
    q.color = drawColor();
    q.clip = ctx.clip;
    return q;
}

}  // namespace engine
