#pragma once

#include "game/world/UncrackedBlock.h"

// Rubber, such as a tyre: never cracks, breaks as any block.
class RubberNode : public UncrackedBlock {
public:
    const char* TypeName() const override { return "RubberNode"; }
};
