#pragma once

#include <vector>

#include "Params.h"

namespace assetgen {

// Signed distances in pixels: negative inside, positive outside.
float sdCircle(Vec2 p, Vec2 center, float radius);
float sdEllipse(Vec2 p, Vec2 center, Vec2 radii);
// Corner radii in the order top-left, top-right, bottom-right, bottom-left.
float sdRoundRect(Vec2 p, Vec2 min, Vec2 max, const float radii[4]);
float sdSegment(Vec2 p, Vec2 a, Vec2 b);
float sdPolyline(Vec2 p, const std::vector<Vec2>& points);
float sdPolygon(Vec2 p, const std::vector<Vec2>& points);

// Light falling on a raised edge: positive where the outward normal `n` faces the light,
// negative where it faces away, fading to 0 at `width` pixels inside the edge.
float bevelShade(float inside, float nx, float ny, float width, float lightAngleDeg);

}  // namespace assetgen
