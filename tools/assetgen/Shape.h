#pragma once

#include <memory>
#include <vector>

#include "Params.h"

namespace assetgen {

// A signed-distance shape in pixel coordinates (origin bottom-left, y up). `canvas`
// is the size of the image drawn into, for shapes that follow it.
class Shape {
public:
    virtual ~Shape() = default;
    virtual float distance(Vec2 p, Vec2 canvas) const = 0;
};

using ShapePtr = std::unique_ptr<Shape>;

// Reads the geometry keys of one shape item ("shape" and its own parameters).
ShapePtr parseShape(const Params& params);

}  // namespace assetgen
