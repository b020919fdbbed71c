#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace templategen {

// A closed outline, counter-clockwise, in the sprite's units with the pivot at its centre.
using Outline = std::vector<engine::Vec2>;

Outline BoxOutline(engine::Vec2 size);
// Steps rising to the right, as the stair sprites draw them: `steps` equal treads and risers
// on top, and an underside from `soffit.x` on the bottom edge up to `soffit.y` on the right
// edge (both measured from the bottom-left corner).
Outline StairsOutline(engine::Vec2 size, int steps, engine::Vec2 soffit);
float Area(const Outline& outline);
bool Contains(const Outline& outline, engine::Vec2 point);

// Where a block's debris starts: a place inside the outline, at least `margin` from its edge,
// and a z angle in degrees.
struct DebrisSpot {
    engine::Vec2 position;
    float angle;
};
// Spread along the block's longer side, jittered, and the same on every run for one `seed`.
// Empty when the outline leaves no room for `count` spots.
std::vector<DebrisSpot> DebrisSpots(const Outline& outline, engine::Vec2 size, int count,
                                    float margin, uint64_t seed);
uint64_t SeedOf(std::string_view name);

}  // namespace templategen
