#pragma once

#include "game/world/UncrackedBlock.h"

// A filing cabinet: never cracks, breaks as any block.
class FilingCabinetNode : public UncrackedBlock {
public:
    const char* TypeName() const override { return "FilingCabinetNode"; }
};
