#pragma once

#include "game/world/UncrackedBlock.h"

// A washing machine: never cracks, breaks as any block.
class WashingMachineNode : public UncrackedBlock {
public:
    const char* TypeName() const override { return "WashingMachineNode"; }
};
