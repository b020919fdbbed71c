#pragma once

#include "game/world/BlockBase.h"

// A block that never cracks: it looks for no cracked sprite, so it has none to miss, and it
// keeps its look until it breaks.
class UncrackedBlock : public BlockBase {
public:
    void InitCrackSprite() override {}
    void OnCrackedEvent() override {}
};
