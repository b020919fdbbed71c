/*
 * Draws a line whose width is given in screen pixels. Draw turns that width into world units for
 * the current view, skips the line if it is out of sight, then cuts it into tile-long pieces, each
 * a strip carrying one copy of the sprite.
 */
#include "engine/render/ScreenWidthLine.h"

#include <algorithm>

#include "engine/render/SpriteUv.h"
#include "engine/render/Sprites.h"
#include "engine/render/Strip.h"
#include "engine/resources/FieldReader.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(ScreenWidthLine, "ScreenWidthLine")

namespace {

// Past this many copies a tiny texture would cost more than it shows: stretch it instead.
constexpr float kMaxLineTiles = 4096;

}  // namespace

// Draw reads only `shown_`, so without `redraw` the old line stays visible after its points are
// gone.
void ScreenWidthLine::Clear(bool redraw) {
    points_.clear();
    if (redraw) shown_.clear();
}

float ScreenWidthLine::TileLength(float width) const {
    if (!texture_ || textureScale_ <= 0) return 0;
    const PixelRect& r = texture_->rect();
    if (r.w <= 0 || r.h <= 0) return 0;
    // Keeps the sprite's proportions: a 64 by 16 sprite at scale 1 and width 0.1 repeats every 0.4
    // units. A result of 0 means no tiling.
    return textureScale_ * width * float(r.w) / float(r.h);
}

void ScreenWidthLine::Draw(DrawList& list) {
    if (shown_.size() < 2) return;
    const View& view = list.view();
    // With halfHeight 5 and 1000 pixels of height, 4 pixels make 0.04 units. The max avoids
    // dividing by zero.
    float width = widthPixels_ * 2 * view.halfHeight / std::max(view.pixelHeight, 1.0f);

    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    float total = 0, z = 0;
    for (size_t i = 0; i < shown_.size(); ++i) {
        Vec2 p = shown_[i].xy();
        if (i > 0) total += Vec2::Distance(shown_[i - 1].xy(), p);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        z += shown_[i].z;
    }
    if (!view.Overlaps(lo - Vec2{width, width}, hi + Vec2{width, width})) return;

    SpriteUv uv = SpriteUv::Of(texture_);
    list.BeginItem(KeyAt(z / float(shown_.size())), texture_ ? texture_->texture() : nullptr,
                   BlendMode::Alpha, this);
    thread_local std::vector<StripPoint> piece;
    float tile = TileLength(width);
    // One tile then spans the whole line. If all points coincide, the total is 0 and nothing is
    // left to draw.
    if (tile <= 0 || total / tile > kMaxLineTiles) tile = total;
    if (tile <= 0) return;

    // Cut the line into pieces one tile long; each piece carries one copy of the texture.
    size_t next = 1;  // the first vertex past the piece's start
    Vec2 at = shown_[0].xy();
    float covered = 0;
    // The tolerance keeps rounding in the sum from adding a sliver at the end.
    while (covered < total - 1e-5f && next < shown_.size()) {
        piece.clear();
        piece.push_back({at, width, color_});
        float room = tile;
        while (next < shown_.size()) {
            Vec2 target = shown_[next].xy();
            float d = Vec2::Distance(at, target);
            // The tile ends inside this segment. `next` stays put, so the following piece goes on
            // from the cut.
            if (d > room) {
                at = Vec2::Lerp(at, target, room / d);
                piece.push_back({at, width, color_});
                room = 0;
                break;
            }
            room -= d;
            at = target;
            ++next;
            piece.push_back({at, width, color_});
        }
        covered += tile - room;
        // The last piece is shorter: it shows only its share of the texture.
        float share = tile > 0 ? (tile - room) / tile : 1;
        AddStrip(list, piece, uv.from, {Lerp(uv.from.x, uv.to.x, share), uv.to.y});
    }
}

void ScreenWidthLine::Read(const Json& fields, TemplateContext& ctx) {
    const FieldReader r(fields, ctx);
    r.Read("widthPixels", widthPixels_);
    r.Read("color", color_);
    r.Read("textureScale", textureScale_);
    std::string path;
    r.Read("sprite", path);
    if (!path.empty()) texture_ = Sprites::Get(path);
    ReadSorting(r);
}

}  // namespace engine
