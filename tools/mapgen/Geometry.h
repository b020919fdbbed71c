#pragma once

#include <algorithm>

namespace mapgen {

// World units, in double while laying out: each float is rounded once, when written.
struct Point {
    double x = 0, y = 0;
};

struct Rect {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    static Rect FromBottom(double centreX, double bottom, double width, double height) {
        return {centreX - width / 2, bottom, centreX + width / 2, bottom + height};
    }
    double width() const { return x1 - x0; }
    double height() const { return y1 - y0; }
    Point centre() const { return {(x0 + x1) / 2, (y0 + y1) / 2}; }
    // Touching edges do not count: blocks stand edge to edge.
    bool Overlaps(const Rect& o, double tolerance = 1e-4) const {
        return x0 < o.x1 - tolerance && o.x0 < x1 - tolerance && y0 < o.y1 - tolerance &&
               o.y0 < y1 - tolerance;
    }
    bool Contains(double x) const { return x >= x0 && x <= x1; }
};

// The ground surface all maps stand on.
inline constexpr double kGroundY = -27.48;
// No roof rises above this: higher, it would stand under the buttons along the top of the
// start view.
inline constexpr double kHighestRoof = 8;

}  // namespace mapgen
