#pragma once

#include "game/world/ClassCrackedSprite.h"

// A wooden stair of any length: all three lengths show the cracked sprite found first.
class WoodenStair : public ClassCrackedSprite<WoodenStair> {
public:
    const char* TypeName() const override { return "WoodenStair"; }
};
