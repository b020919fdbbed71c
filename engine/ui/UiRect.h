#pragma once

#include "engine/core/Math.h"

namespace engine {

// An axis-aligned rectangle: x, y is the bottom-left corner (y up).
struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Vec2 min() const { return {x, y}; }
    constexpr Vec2 max() const { return {x + width, y + height}; }
    constexpr Vec2 size() const { return {width, height}; }
    constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges count as inside, so a point on the border of two touching controls hits both and
    // draw order decides.
    constexpr bool Contains(Vec2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    static constexpr UiRect MinMax(Vec2 lo, Vec2 hi) {
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }
    // The overlap of two rectangles; empty (zero size) when they are apart.
    static UiRect Intersect(const UiRect& a, const UiRect& b) {
        Vec2 lo{std::max(a.x, b.x), std::max(a.y, b.y)};
        Vec2 hi{std::min(a.max().x, b.max().x), std::min(a.max().y, b.max().y)};
        return MinMax(lo, {std::max(lo.x, hi.x), std::max(lo.y, hi.y)});
    }
    constexpr bool operator==(const UiRect&) const = default;
};

}  // namespace engine
