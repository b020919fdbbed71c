#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Math.h"

// A script's world point may name a spot of the loaded map instead of numbers, so that a
// scenario aims at a building or a crowd of whatever map it loads:
//   {"building": 0}          the first building from the left (-1 the last, "tallest")
//   {"town": true}           the box of all the map's blocks
//   {"crowd": 10}            the most people alive within 10 units of each other
//   {"view": true}           what the camera shows now
// Each names a box; "at": [u, v] picks the point in it as fractions of its width and height
// from its bottom-left corner ([0.5, 0.5] by default) and "plus": [dx, dy] adds world units.
namespace map_spot {

// True when `j` is written as a spot, right or wrong.
bool IsSpot(const nlohmann::json& j);
// What is wrong with a spot as written, or "" when it is fine; the map is not looked at.
std::string Check(const nlohmann::json& j);
// The spot's point in the loaded map; false with the reason when the map has no such spot.
bool Find(const nlohmann::json& j, engine::Vec2* out, std::string* why);

}  // namespace map_spot
