/*
 * Turns a sprite and its draw mode into textured quads in the draw list. Draw culls by the world
 * bounds, splits each axis separately into spans of local length and texture range, and emits a
 * quad for each pair of an x span and a y span. Bounds and quads both go through SpriteToWorld and
 * the same size and pivot, so they must change together or culling would no longer match what is
 * drawn.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Sprites.h"
#include "engine/resources/FieldReader.h"

namespace engine {
namespace {

// A stretch of the drawn quad along one axis and the texture range it shows.
struct Span {
    float from, to;    // local units
    float uFrom, uTo;  // texture coordinates
};

// Tiling a tiny sprite over a huge size must not flood the frame.
constexpr int kMaxSpriteTiles = 256;

// Splits [start, start + length] into spans: border, centre (stretched or tiled), border.
// `texFrom`/`texTo` is the sprite's texture range; borders are in sprite units.
void SplitAxis(float start, float length, float spriteLength, float borderLo, float borderHi,
               float texFrom, float texTo, bool tile, std::vector<Span>& out) {
    out.clear();
    // Negative on the vertical axis, where texFrom is the bottom row and the larger coordinate;
    // the sums below work for either sign.
    float texPerUnit = (texTo - texFrom) / spriteLength;
    // Borders that don't fit shrink together.
    float fit = borderLo + borderHi > length && borderLo + borderHi > 0
                    ? length / (borderLo + borderHi)
                    : 1;
    // Borders of 0.3 and 0.1 in a length of 0.2 give fit 0.5, so 0.15 and 0.05 with no centre
    // left. The texture ranges keep the unshrunk borders, so the border art is squeezed, not
    // cropped.
    float lo = borderLo * fit, hi = borderHi * fit;
    float centreTexFrom = texFrom + borderLo * texPerUnit,
          centreTexTo = texTo - borderHi * texPerUnit;
    if (lo > 0) out.push_back({start, start + lo, texFrom, centreTexFrom});
    float from = start + lo, to = start + length - hi;
    float tileLength = spriteLength - borderLo - borderHi;
    // A length of zero or less leaves no centre span, and without borders no span at all, so
    // nothing is drawn.
    if (to > from) {
        if (!tile || tileLength <= 0) {
            out.push_back({from, to, centreTexFrom, centreTexTo});
        } else {
            // Past the limit the tiles grow instead of the area staying bare: a centre of 10 with
            // tiles of 0.01 uses tiles of about 0.039.
            tileLength = std::max(tileLength, (to - from) / kMaxSpriteTiles);
            // The small slack keeps rounding in the running sum from adding a sliver tile at the
            // end.
            for (float x = from; x < to - 1e-6f; x += tileLength) {
                float end = std::min(x + tileLength, to);
                // The last tile is cut, not squeezed: a centre of 2.5 with tiles of 1 ends in a
                // 0.5 span showing the first half of the centre range.
                out.push_back(
                    {x, end, centreTexFrom,
                     centreTexFrom + (end - x) / tileLength * (centreTexTo - centreTexFrom)});
            }
        }
    }
    if (hi > 0) out.push_back({start + length - hi, start + length, centreTexTo, texTo});
}

}  // namespace

ENGINE_REGISTER_COMPONENT(SpriteRenderer, "SpriteRenderer")

Vec2 SpriteRenderer::size() const {
    if (drawMode_ == SpriteDrawMode::Simple) return sprite_ ? sprite_->size() : Vec2{};
    return size_;
}

Mat34 SpriteRenderer::SpriteToWorld() const {
    Mat34 m = gameObject()->LocalToWorld();
    // Flips mirror about the object's origin, as a negative scale would.
    if (flipX_) m.c0 = -m.c0;
    if (flipY_) m.c1 = -m.c1;
    return m;
}

Bounds SpriteRenderer::bounds() const {
    Mat34 m = SpriteToWorld();
    if (!sprite_) return {m.t, m.t};
    Vec2 s = size(), p = sprite_->pivot();
    Vec3 lo = m.t, hi = m.t;
    bool first = true;
    for (float fx : {0.0f, 1.0f})
        for (float fy : {0.0f, 1.0f}) {
            Vec3 w = m.MultiplyPoint({(fx - p.x) * s.x, (fy - p.y) * s.y, 0});
            // Seeding from a corner, not from m.t, keeps a pivot outside the quad from enlarging
            // the box.
            if (first) lo = hi = w;
            first = false;
            lo = {std::min(lo.x, w.x), std::min(lo.y, w.y), std::min(lo.z, w.z)};
            hi = {std::max(hi.x, w.x), std::max(hi.y, w.y), std::max(hi.z, w.z)};
        }
    return {lo, hi};
}

void SpriteRenderer::Draw(DrawList& list) {
    if (!sprite_ || color_.a <= 0 || !sprite_->texture()) return;
    Bounds b = bounds();
    if (!list.view().Overlaps(b.min.xy(), b.max.xy())) return;

    const Texture& tex = *sprite_->texture();
    const PixelRect& r = sprite_->rect();
    float ppu = sprite_->pixelsPerUnit();
    Vec2 s = size(), pivot = sprite_->pivot(), spriteSize = sprite_->size();
    float u0 = float(r.x) / tex.width(), u1 = float(r.x + r.w) / tex.width();
    // Texture rows run downwards, local y runs upwards.
    float vBottom = float(r.y + r.h) / tex.height(), vTop = float(r.y) / tex.height();

    const SpriteBorder& border = sprite_->border();
    bool nine = drawMode_ != SpriteDrawMode::Simple;
    bool tile = drawMode_ == SpriteDrawMode::Tiled;
    // Kept per thread so their capacity is reused between draws; SplitAxis clears them first.
    thread_local std::vector<Span> xs, ys;
    // Starting at -pivot * size puts the pivot at the local origin. Simple mode passes zero
    // borders and no tiling, giving one quad; sliced mode with four borders and room for a centre
    // gives 3 × 3.
    SplitAxis(-pivot.x * s.x, s.x, spriteSize.x, nine ? border.left / ppu : 0,
              nine ? border.right / ppu : 0, u0, u1, tile, xs);
    SplitAxis(-pivot.y * s.y, s.y, spriteSize.y, nine ? border.bottom / ppu : 0,
              nine ? border.top / ppu : 0, vBottom, vTop, tile, ys);

    Mat34 m = SpriteToWorld();
    SDL_Color color = ToSdlColor(color_);
    // The item is opened once before its quads, so they share one key, taken from the object's own
    // z.
    list.BeginItem(KeyAt(m.t.z), &tex, BlendMode::Alpha, this);
    for (const Span& y : ys)
        for (const Span& x : xs) {
            Vec2 corners[4] = {
                m.MultiplyPoint({x.from, y.from, 0}).xy(), m.MultiplyPoint({x.to, y.from, 0}).xy(),
                m.MultiplyPoint({x.to, y.to, 0}).xy(), m.MultiplyPoint({x.from, y.to, 0}).xy()};
            Vec2 uvs[4] = {{x.uFrom, y.uFrom}, {x.uTo, y.uFrom}, {x.uTo, y.uTo}, {x.uFrom, y.uTo}};
            list.AddQuad(corners, uvs, color);
        }
}

void SpriteRenderer::Read(const Json& fields, TemplateContext& ctx) {
    const FieldReader r(fields, ctx);
    std::string path;
    r.Read("sprite", path);
    // An empty path keeps the current sprite, while a path the library can't find replaces it with
    // null.
    if (!path.empty()) sprite_ = Sprites::Get(path);
    r.Read("color", color_);
    r.Read("flipX", flipX_);
    r.Read("flipY", flipY_);
    r.ReadEnum("drawMode",
               {{"simple", SpriteDrawMode::Simple},
                {"sliced", SpriteDrawMode::Sliced},
                {"tiled", SpriteDrawMode::Tiled}},
               drawMode_);
    r.Read("size", size_);
    ReadSorting(r);
}

}  // namespace engine
