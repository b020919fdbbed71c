#pragma once

#include "game/world/ClassCrackedSprite.h"

// A wooden bed: cracks with the class's one cracked sprite and breaks as any block.
class WoodenBed : public ClassCrackedSprite<WoodenBed> {
public:
    const char* TypeName() const override { return "WoodenBed"; }
};
