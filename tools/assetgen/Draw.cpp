/*
 * Turns distances from an edge into soft pixel coverage, and blends discs into an image with it.
 */
#include "Draw.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

float smoothstep(float edge0, float edge1, float x) {
    float t = clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3 - 2 * t);
}

float coverage(float distance, float soft) {
    // Keeps the division below finite when a hard edge is asked for with soft 0.
    soft = std::max(soft, 1e-3f);
    // At soft 1, a centre on the edge gets 0.5, one half a pixel inside gets 1 and one half a
    // pixel outside gets 0.
    return clamp01(0.5f - distance / soft);
}

void drawDisc(Image& image, float cx, float cy, float r, const Color& color, float soft) {
    float reach = r + soft;
    // Clipping the box to the image keeps at() in bounds; a disc wholly outside leaves the loops
    // empty.
    int x0 = std::max(0, static_cast<int>(std::floor(cx - reach)));
    int x1 = std::min(image.width() - 1, static_cast<int>(std::ceil(cx + reach)));
    int y0 = std::max(0, static_cast<int>(std::floor(cy - reach)));
    int y1 = std::min(image.height() - 1, static_cast<int>(std::ceil(cy + reach)));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            float dx = static_cast<float>(x) + 0.5f - cx, dy = static_cast<float>(y) + 0.5f - cy;
            float c = coverage(std::sqrt(dx * dx + dy * dy) - r, soft);
            if (c > 0) image.at(x, y) = over(image.at(x, y), color.withAlpha(color.a * c));
        }
    }
}

}  // namespace assetgen
