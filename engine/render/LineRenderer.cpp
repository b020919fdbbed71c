/*
 * Draws a polyline as a textured strip. Draw first takes the points to world space while measuring
 * length and bounds, gives up if the box is out of view, then walks the points again to blend
 * width and colour, and hands the strip to AddStrip.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteUv.h"
#include "engine/render/Sprites.h"
#include "engine/render/Strip.h"
#include "engine/resources/FieldReader.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(LineRenderer, "LineRenderer")

void LineRenderer::Draw(DrawList& list) {
    if (positions_.size() < 2) return;
    const Mat34& m = gameObject()->LocalToWorld();
    // Kept between calls to reuse its memory, so it must be cleared before each use.
    thread_local std::vector<Vec2> world;
    world.clear();
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    float total = 0;
    float z = 0;
    for (const Vec3& p : positions_) {
        Vec3 w = useWorldSpace_ ? p : m.MultiplyPoint(p);
        if (!world.empty()) total += Vec2::Distance(world.back(), w.xy());
        world.push_back(w.xy());
        z += w.z;
        lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
        hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
    }
    // The box covers only the centre line; the larger width is added so that a thick edge still
    // counts as visible.
    float pad = std::max(startWidth_, endWidth_);
    if (!list.view().Overlaps(lo - Vec2{pad, pad}, hi + Vec2{pad, pad})) return;

    thread_local std::vector<StripPoint> strip;
    strip.clear();
    float along = 0;
    for (size_t i = 0; i < world.size(); ++i) {
        if (i > 0) along += Vec2::Distance(world[i - 1], world[i]);
        // Blending follows distance, not point number: points at 0, 1 and 4 get 0, 0.25 and 1. If
        // all coincide, the start values apply.
        float t = total > 0 ? along / total : 0;
        strip.push_back(
            {world[i], Lerp(startWidth_, endWidth_, t), Color::Lerp(startColor_, endColor_, t)});
    }
    SpriteUv uv = SpriteUv::Of(sprite_);
    // The whole line sorts as one item, at the mean z of its points.
    list.BeginItem(KeyAt(z / float(positions_.size())), sprite_ ? sprite_->texture() : nullptr,
                   BlendMode::Alpha, this);
    AddStrip(list, strip, uv.from, uv.to);
}

void LineRenderer::Read(const Json& fields, TemplateContext& ctx) {
    const FieldReader r(fields, ctx);
    r.Read("positions", positions_);
    r.Read("useWorldSpace", useWorldSpace_);
    r.Read("width", startWidth_);
    // "width" sets both ends before the specific fields override them, so "width" 2 with
    // "endWidth" 0 tapers from 2 to nothing. The order of these reads matters, as it does for the
    // colours below.
    endWidth_ = startWidth_;
    r.Read("startWidth", startWidth_);
    r.Read("endWidth", endWidth_);
    r.Read("color", startColor_);
    endColor_ = startColor_;
    r.Read("startColor", startColor_);
    r.Read("endColor", endColor_);
    std::string path;
    r.Read("sprite", path);
    if (!path.empty()) sprite_ = Sprites::Get(path);
    ReadSorting(r);
}

}  // namespace engine
