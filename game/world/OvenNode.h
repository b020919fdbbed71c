#pragma once

#include "game/world/UncrackedBlock.h"

// An oven: never cracks, breaks as any block.
class OvenNode : public UncrackedBlock {
public:
    const char* TypeName() const override { return "OvenNode"; }
};
