#pragma once

#include <vector>

#include "game/maps/MapBlockBuilder.h"

// A weld at the foot of a building carries every block hung above it, so a template's own
// break force, a multiple of its block's weight, would let a town stand only a few storeys
// high. Once a map is wired, each weld is made at least this many times as strong as the
// weight of the blocks it carries through welds (its own included); its break torque grows in
// the same ratio. Upper storeys keep their templates' welds, which a blast still snaps.
class LoadBearingWelds {
public:
    static constexpr float kStrengthPerCarriedWeight = 8;

    static void Strengthen(const std::vector<CreatedBlock>& blocks);
};
