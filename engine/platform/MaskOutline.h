#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// A solid-or-empty pixel grid, rows from the bottom.
struct MaskView {
    int width = 0, height = 0;
    const uint8_t* cells = nullptr;
    bool Solid(int x, int y) const { return cells[size_t(y) * width + x] != 0; }
};

// Pixel centres [x0, x1] × [y0, y1], inclusive. Neighbouring windows share their border row or
// column of centres.
struct MaskWindow {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// A traced outline in pixel units from the mask's bottom-left corner, solid on its left.
struct MaskPath {
    std::vector<Vec2> points;
    bool closed = true;
};

// Outlines of the solid pixels seen through a window, by marching squares over the pixel
// centres (solid diagonals stay apart), simplified by Douglas–Peucker to `tolerance` pixels.
// At the mask's own border the outline runs along the pixels' outer edges. A window side
// inside the mask is a cut: the outline would run along it through the centres of the shared
// row or column, and those runs are left out, so the paths of neighbouring windows end where
// the other's begin and together read as one outline with no seam.
std::vector<MaskPath> TraceMaskOutlines(const MaskView& mask, const MaskWindow& window,
                                        float tolerance);

// Douglas–Peucker on an open line: keeps the ends and every point needed to stay within
// `tolerance` of the original.
std::vector<Vec2> SimplifyLine(const std::vector<Vec2>& line, float tolerance);
// The same on a closed loop.
std::vector<Vec2> SimplifyLoop(const std::vector<Vec2>& loop, float tolerance);

}  // namespace engine
