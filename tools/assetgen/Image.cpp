/*
 * Blends float canvases onto each other and converts the result to bytes. composite() walks the
 * overlap of two images and merges each pixel by its blend mode, with over() as the normal case.
 * Colours stay in straight alpha and are rounded to 8 bits only in toRgba8(), so stacked layers do
 * not gather rounding errors from bytes.
 */
#include "Image.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

Image::Image(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height) {}

static uint8_t toByte(float v) {
    // Clamping first keeps out-of-range colours from wrapping in the cast; 0.5 becomes 128.
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

std::vector<uint8_t> Image::toRgba8() const {
    std::vector<uint8_t> bytes(static_cast<size_t>(width_) * height_ * 4);
    size_t i = 0;
    // Row 0 is the bottom of the canvas, so rows are walked downwards to put the top one first.
    for (int y = height_ - 1; y >= 0; --y) {
        for (int x = 0; x < width_; ++x) {
            const Color& c = at(x, y);
            // Fully transparent pixels carry no colour, which also keeps files small.
            bool visible = toByte(c.a) > 0;
            bytes[i++] = visible ? toByte(c.r) : 0;
            bytes[i++] = visible ? toByte(c.g) : 0;
            bytes[i++] = visible ? toByte(c.b) : 0;
            bytes[i++] = toByte(c.a);
        }
    }
    return bytes;
}

Color over(const Color& dst, const Color& src) {
    float a = src.a + dst.a * (1 - src.a);
    // Two fully transparent pixels would otherwise divide by zero below.
    if (a <= 0) return {};
    // What is left of dst behind src. With both alphas 0.5, the result has alpha 0.75 and takes
    // two thirds of its colour from src and one third from dst.
    float kd = dst.a * (1 - src.a);
    return {(src.r * src.a + dst.r * kd) / a, (src.g * src.a + dst.g * kd) / a,
            (src.b * src.a + dst.b * kd) / a, a};
}

static Color blendPixel(const Color& dst, const Color& src, BlendMode mode, float alpha) {
    switch (mode) {
        case BlendMode::Normal:
            return over(dst, src.withAlpha(src.a * alpha));
        case BlendMode::Multiply:
            // The blended colour carries dst.a, so this mode changes colour but not coverage, as
            // do Screen and Add.
            return lerp(dst, {dst.r * src.r, dst.g * src.g, dst.b * src.b, dst.a}, src.a * alpha);
        case BlendMode::Screen: {
            auto screen = [](float x, float y) { return 1 - (1 - x) * (1 - y); };
            return lerp(dst,
                        {screen(dst.r, src.r), screen(dst.g, src.g), screen(dst.b, src.b), dst.a},
                        src.a * alpha);
        }
        case BlendMode::Add: {
            float k = src.a * alpha;
            return {std::min(1.0f, dst.r + src.r * k), std::min(1.0f, dst.g + src.g * k),
                    std::min(1.0f, dst.b + src.b * k), dst.a};
        }
    }
    return dst;
}

void composite(Image& dst, const Image& src, int x0, int y0, BlendMode mode, float opacity,
               bool clip) {
    // The offset may be negative: at x0 = -3, target column 0 reads source column 3.
    int xBegin = std::max(0, x0), xEnd = std::min(dst.width(), x0 + src.width());
    int yBegin = std::max(0, y0), yEnd = std::min(dst.height(), y0 + src.height());
    for (int y = yBegin; y < yEnd; ++y) {
        for (int x = xBegin; x < xEnd; ++x) {
            Color& d = dst.at(x, y);
            const Color& s = src.at(x - x0, y - y0);
            if (s.a <= 0) continue;
            if (clip && d.a <= 0) continue;
            // The other modes keep the target's alpha by themselves, so for them clipping only
            // means skipping empty pixels.
            if (clip && mode == BlendMode::Normal) {
                // Source-atop: paint over what is there without changing its coverage.
                d = lerp(d, s.withAlpha(d.a), s.a * opacity);
            } else {
                d = blendPixel(d, s, mode, opacity);
            }
        }
    }
}

}  // namespace assetgen
