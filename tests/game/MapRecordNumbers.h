#pragma once

#include <array>

#include "game/maps/SaveData.h"

// Every number a map record stores, in file order, for comparing two records value by value.
inline std::array<float, 11> MapRecordNumbers(const JsonBlock& b) {
    return {b.pos.x,
            b.pos.y,
            b.rot.x,
            b.rot.y,
            b.rot.z,
            b.rot.w,
            b.scale.x,
            b.scale.y,
            b.scale.z,
            b.connectedAnchor.x,
            b.connectedAnchor.y};
}
