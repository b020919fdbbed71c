/*
 * Turns a sprite or a plain colour into quads on the draw list. Populate drops fully transparent
 * images, looks up the active sprite, and either adds one quad or hands a bordered sprite to
 * PopulateSliced, which adds up to nine. A path that finds no sprite is drawn like a plain colour,
 * with a null sprite in the quad.
 */
#include "engine/ui/Image.h"

#include "engine/resources/FieldReader.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSprites.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Image, "Image")

void Image::Read(const Json& fields, TemplateContext& ctx) {
    const FieldReader r(fields, ctx);
    ReadGraphic(fields, ctx);
    r.Read("sprite", sprite_);
    r.ReadEnum("imageType", {{"Simple", Type::Simple}, {"Sliced", Type::Sliced}}, type_);
    r.Read("preserveAspect", preserveAspect_);
}

void Image::SetNativeSize() {
    if (const UiSprite* s = sprite_.empty() ? nullptr : UiSprites::Find(sprite_)) {
        RectTransform& rt = rectTransform();
        // With both anchors at one point the size delta is the element's size, which the next line
        // relies on.
        rt.SetAnchors(rt.anchorMin(), rt.anchorMin());
        rt.SetSizeDelta({static_cast<float>(s->width), static_cast<float>(s->height)});
    }
}

void Image::Populate(UiDrawList& list, const UiDrawContext& ctx) const {
    Color c = drawColor();
    if (c.a <= 0) return;
    const std::string& path = activeSprite();
    const UiSprite* s = path.empty() ? nullptr : UiSprites::Find(path);
    UiRect r = rectTransform().rect();
    // Comes before the aspect step, so preserveAspect has no effect on a sliced image. A sprite
    // without a border falls through and is drawn as a simple one.
    if (s && type_ == Type::Sliced && s->HasBorder()) {
        PopulateSliced(list, ctx, *s);
        return;
    }
    if (s && preserveAspect_ && s->width > 0 && s->height > 0 && r.width > 0 && r.height > 0) {
        float aspect = static_cast<float>(s->width) / static_cast<float>(s->height);
        // Takes the largest centred rectangle with the sprite's proportions: a 200 by 100 sprite
        // in a 300 by 300 rectangle is drawn 300 by 150.
        Vec2 fit = r.width / r.height > aspect ? Vec2{r.height * aspect, r.height}
                                               : Vec2{r.width, r.width / aspect};
        r = {r.center().x - fit.x * 0.5f, r.center().y - fit.y * 0.5f, fit.x, fit.y};
    }
    UiQuad q = MakeQuad(r, ctx);
    q.sprite = s;
    list.commands.emplace_back(q);
}

void Image::PopulateSliced(UiDrawList& list, const UiDrawContext& ctx, const UiSprite& s) const {
    UiRect r = rectTransform().rect();
    float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
    // Border in canvas units, shrunk evenly when the rectangle is smaller than the two borders.
    float left = Clamp(s.border[0], 0, w), bottom = Clamp(s.border[1], 0, h);
    // Right and top get at most what left and bottom leave, so the borders cannot overlap inside
    // the sprite.
    float right = Clamp(s.border[2], 0, w - left), top = Clamp(s.border[3], 0, h - bottom);
    // Borders of 20 and 20 in a rectangle 30 wide are scaled by 30 / 40 to 15 each, leaving no
    // middle.
    float sx = left + right > r.width && left + right > 0 ? r.width / (left + right) : 1;
    float sy = bottom + top > r.height && bottom + top > 0 ? r.height / (bottom + top) : 1;
    float xs[4] = {r.x, r.x + left * sx, r.max().x - right * sx, r.max().x};
    float ys[4] = {r.y, r.y + bottom * sy, r.max().y - top * sy, r.max().y};
    // Texture coordinates use the unscaled borders, so a shrunk corner still shows the sprite's
    // whole corner.
    float us[4] = {0, left / w, 1 - right / w, 1};
    float vs[4] = {0, bottom / h, 1 - top / h, 1};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // A missing border or a squeezed-out middle has no extent and gets no quad.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            UiQuad q = MakeQuad(UiRect::MinMax({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}), ctx);
            q.sprite = &s;
            q.uvMin = {us[i], vs[j]};
            q.uvMax = {us[i + 1], vs[j + 1]};
            list.commands.emplace_back(q);
        }
}

}  // namespace engine
