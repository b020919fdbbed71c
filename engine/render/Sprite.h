#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

// A rectangle of pixels inside a texture.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;  // y counts rows from the top of the texture
};

// Nine-slice border in pixels, measured inwards from each edge.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool empty() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
};

// A point on a sprite's alpha edge, in the sprite's local units (pivot at the origin, y up),
// with the outward normal.
struct OutlinePoint {
    Vec2 position;
    Vec2 normal;
};

// A region of a texture drawn as a quad: size, pivot and border in sprite pixels, 100 pixels
// to a world unit unless said otherwise.
class Sprite {
public:
    static constexpr float kPixelsPerUnit = 100;

    Sprite(std::string path, const Texture* texture, PixelRect rect, Vec2 pivot = {0.5f, 0.5f},
           SpriteBorder border = {}, float pixelsPerUnit = kPixelsPerUnit);

    // "BrickWall" for the path "Texture/Building/BrickWall".
    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    const Texture* texture() const { return texture_; }
    const PixelRect& rect() const { return rect_; }
    // 0..1 of the size, from the bottom-left corner.
    Vec2 pivot() const { return pivot_; }
    const SpriteBorder& border() const { return border_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // World units.
    Vec2 size() const { return {rect_.w / pixelsPerUnit_, rect_.h / pixelsPerUnit_}; }

    // Alpha 0..255 at sprite pixel (x, y), y counted from the bottom.
    uint8_t AlphaAt(int x, int y) const;
    // Every opaque pixel with a transparent neighbour (or on the border), computed once.
    const std::vector<OutlinePoint>& Outline() const;

private:
    std::string path_, name_;
    const Texture* texture_;
    PixelRect rect_;
    Vec2 pivot_;
    SpriteBorder border_;
    float pixelsPerUnit_;
    mutable std::once_flag outlineOnce_;
    mutable std::vector<OutlinePoint> outline_;
};

}  // namespace engine
