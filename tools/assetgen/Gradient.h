#pragma once

#include <optional>

#include "Color.h"
#include "Params.h"

namespace assetgen {

// A linear or radial colour gradient in pixel coordinates. Unset geometry follows
// the image it is drawn into: bottom to top, or centred and touching the nearer edge.
class Gradient {
public:
    explicit Gradient(const Params& params);

    // Prepares the geometry for an image of this size.
    void bind(int width, int height);
    Color at(float x, float y) const;

private:
    bool radial_ = false;
    std::optional<Vec2> from_, to_, center_, radii_;
    Vec2 a_, b_;
    ColorRamp ramp_;
};

}  // namespace assetgen
