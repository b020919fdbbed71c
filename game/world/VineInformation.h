#pragma once

#include "engine/core/Math.h"

// How the vine sprite sits on a block kind that can carry vines.
struct VineInformation {
    engine::Vec2 size;      // the vine sprite is stretched to this width and height
    engine::Vec2 localPos;  // offset from the block's vine anchor
};
