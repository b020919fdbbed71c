#pragma once

#include "game/world/UncrackedBlock.h"

// A painting on a wall: never cracks, breaks as any block.
class WallPaintingsNode : public UncrackedBlock {
public:
    const char* TypeName() const override { return "WallPaintingsNode"; }
};
