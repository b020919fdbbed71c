#pragma once

#include <box2d/b2_math.h>

#include "engine/core/Math.h"

namespace engine {

// Our vectors and Box2D's have the same layout; these keep the conversions in one place.
inline b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}
inline Vec2 FromB2(b2Vec2 v) {
    return {v.x, v.y};
}

}  // namespace engine
