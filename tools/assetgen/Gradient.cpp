/*
 * Colours a point by turning its position into a ramp position. The constructor keeps only the
 * geometry the recipe sets; bind() fills in the rest from the image size and must run before at().
 * The resolved pair a_ and b_ holds the end points of a linear gradient, or the centre and radii
 * of a radial one.
 */
#include "Gradient.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

Gradient::Gradient(const Params& params) {
    radial_ = params.choice<bool>("kind", "linear", {{"linear", false}, {"radial", true}});
    if (radial_) {
        if (params.has("center")) center_ = params.vec2("center");
        if (params.has("radius")) {
            radii_ = params.pair("radius", 1);
            // at() divides by both radii.
            if (radii_->x <= 0 || radii_->y <= 0) params.failKey("radius", "must be positive");
        }
    } else {
        if (params.has("from")) from_ = params.vec2("from");
        if (params.has("to")) to_ = params.vec2("to");
    }
    ramp_ = params.ramp("stops");
}

void Gradient::bind(int width, int height) {
    float w = static_cast<float>(width), h = static_cast<float>(height);
    if (radial_) {
        a_ = center_.value_or(Vec2{w / 2, h / 2});
        float r = std::min(w, h) / 2;
        b_ = radii_.value_or(Vec2{r, r});
    } else {
        a_ = from_.value_or(Vec2{w / 2, 0});
        b_ = to_.value_or(Vec2{w / 2, h});
    }
}

Color Gradient::at(float x, float y) const {
    if (radial_) {
        // Scaling each axis by its own radius puts 1 on the ellipse: with radii 20 and 10, a point
        // 10 to the right of the centre gives 0.5.
        float dx = (x - a_.x) / b_.x, dy = (y - a_.y) / b_.y;
        return ramp_.sample(std::sqrt(dx * dx + dy * dy));
    }
    float vx = b_.x - a_.x, vy = b_.y - a_.y;
    float len2 = vx * vx + vy * vy;
    // Projects the point onto the line: from (0, 0) to (0, 100), height 25 gives 0.25 at any x.
    // Coinciding end points give 0 instead of a division by zero.
    float t = len2 > 0 ? ((x - a_.x) * vx + (y - a_.y) * vy) / len2 : 0;
    return ramp_.sample(t);
}

}  // namespace assetgen
