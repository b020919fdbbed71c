#pragma once

#include "game/world/ClassCrackedSprite.h"

// A wooden chair: cracks with the class's one cracked sprite and breaks as any block.
class WoodenChairs : public ClassCrackedSprite<WoodenChairs> {
public:
    const char* TypeName() const override { return "WoodenChairs"; }
};
