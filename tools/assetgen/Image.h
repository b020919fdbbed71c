#pragma once

#include <cstdint>
#include <vector>

#include "Color.h"

namespace assetgen {

enum class BlendMode { Normal, Multiply, Screen, Add };

// A float RGBA canvas. Coordinates have their origin at the bottom-left with y up,
// matching sprite pivots; pixel (x, y) covers [x, x+1) x [y, y+1).
class Image {
public:
    Image() = default;
    Image(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    Color& at(int x, int y) { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    const Color& at(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }

    // 8-bit RGBA rows, top row first, as image files store them.
    std::vector<uint8_t> toRgba8() const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Color> pixels_;
};

// Source-over for one pixel, in straight alpha.
Color over(const Color& dst, const Color& src);

// Composites `src` onto `dst` with its bottom-left corner at (x, y). With `clip` the
// layer paints only over existing coverage and leaves the alpha as it was.
void composite(Image& dst, const Image& src, int x, int y, BlendMode mode, float opacity,
               bool clip);

}  // namespace assetgen
