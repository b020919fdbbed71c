#pragma once

#include "game/world/ClassCrackedSprite.h"

// A wooden table: cracks with the class's one cracked sprite and breaks as any block.
class WoodenTable : public ClassCrackedSprite<WoodenTable> {
public:
    const char* TypeName() const override { return "WoodenTable"; }
};
