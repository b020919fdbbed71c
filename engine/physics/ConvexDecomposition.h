#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Signed area: positive for counter-clockwise.
float SignedArea(const std::vector<Vec2>& polygon);
bool IsConvex(const std::vector<Vec2>& ccwPolygon);
// Drops repeated and collinear points of a closed outline.
std::vector<Vec2> CleanOutline(const std::vector<Vec2>& polygon, float minDistance);
// Splits a simple counter-clockwise polygon into convex counter-clockwise pieces of at most
// `maxVertices` vertices: ear-clipped triangles, merged greedily while the union stays convex.
std::vector<std::vector<Vec2>> DecomposeConvex(const std::vector<Vec2>& ccwPolygon,
                                               int maxVertices);
// Moves every edge of a convex counter-clockwise polygon inwards by `distance`; empty when the
// polygon is too thin for it.
std::vector<Vec2> InsetConvex(const std::vector<Vec2>& ccwPolygon, float distance);

}  // namespace engine
