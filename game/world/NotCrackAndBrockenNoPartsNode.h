#pragma once

#include "game/world/UncrackedBlock.h"

// Small things (pots, vases, baskets): never crack, break as any block.
class NotCrackAndBrockenNoPartsNode : public UncrackedBlock {
public:
    const char* TypeName() const override { return "NotCrackAndBrockenNoPartsNode"; }
};
