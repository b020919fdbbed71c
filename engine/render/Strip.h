#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace engine {

// A polyline drawn as a band of triangles with mitred joins; lines and trails build on it.
struct StripPoint {
    Vec2 position;  // world units
    float width;
    Color color;
};

// Adds the band to the list's current item; the texture stretches once along its length.
void AddStrip(DrawList& list, const std::vector<StripPoint>& points, Vec2 uvFrom, Vec2 uvTo);

}  // namespace engine
