/*
 * Describes a texture region as a sprite and derives its alpha outline on demand. AlphaAt reads 0
 * outside the rectangle, and Outline relies on that to find edges along the sprite's border
 * without special cases.
 */
#include "engine/render/Sprite.h"

namespace engine {
namespace {
// Pixels at or above half alpha count as the sprite's body.
constexpr uint8_t kSolidAlpha = 128;
}  // namespace

Sprite::Sprite(std::string path, const Texture* texture, PixelRect rect, Vec2 pivot,
               SpriteBorder border, float pixelsPerUnit)
    : path_(std::move(path)),
      texture_(texture),
      rect_(rect),
      pivot_(pivot),
      border_(border),
      pixelsPerUnit_(pixelsPerUnit > 0 ? pixelsPerUnit : kPixelsPerUnit) {
    size_t slash = path_.rfind('/');
    name_ = slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

uint8_t Sprite::AlphaAt(int x, int y) const {
    if (!texture_ || x < 0 || y < 0 || x >= rect_.w || y >= rect_.h) return 0;
    // With rect_.y = 10 and rect_.h = 4, y = 0 reads texture row 13 and y = 3 reads row 10.
    return AlphaOf(texture_->Pixel(rect_.x + x, rect_.y + rect_.h - 1 - y));
}

const std::vector<OutlinePoint>& Sprite::Outline() const {
    // Concurrent first callers wait for a single computation, and later calls return the same
    // list.
    std::call_once(outlineOnce_, [this] {
        auto solid = [this](int x, int y) { return AlphaAt(x, y) >= kSolidAlpha; };
        Vec2 origin{pivot_.x * rect_.w, pivot_.y * rect_.h};
        for (int y = 0; y < rect_.h; ++y)
            for (int x = 0; x < rect_.w; ++x) {
                if (!solid(x, y)) continue;
                // The normal points from solid towards empty neighbours.
                Vec2 n{float(solid(x - 1, y)) - float(solid(x + 1, y)),
                       float(solid(x, y - 1)) - float(solid(x, y + 1))};
                bool edge =
                    !solid(x - 1, y) || !solid(x + 1, y) || !solid(x, y - 1) || !solid(x, y + 1);
                if (!edge) continue;
                // Points sit at pixel centres: for a width of 10, pivot 0.5 and 100 pixels per
                // unit, x = 0 lands at -0.045.
                Vec2 p = (Vec2{x + 0.5f, y + 0.5f} - origin) / pixelsPerUnit_;
                outline_.push_back({p, n.Normalized()});
            }
    });
    return outline_;
}

}  // namespace engine
