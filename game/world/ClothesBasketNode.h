#pragma once

#include "game/world/UncrackedBlock.h"

// A clothes basket: never cracks, breaks as any block.
class ClothesBasketNode : public UncrackedBlock {
public:
    const char* TypeName() const override { return "ClothesBasketNode"; }
};
