#pragma once

#include "game/world/UncrackedBlock.h"

// A refrigerator: never cracks, breaks as any block.
class RefrigeratorNode : public UncrackedBlock {
public:
    const char* TypeName() const override { return "RefrigeratorNode"; }
};
