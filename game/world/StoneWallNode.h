#pragma once

#include "game/world/ClassCrackedSprite.h"

// A stone wall: cracks with the class's one cracked sprite and breaks as any block.
class StoneWallNode : public ClassCrackedSprite<StoneWallNode> {
public:
    const char* TypeName() const override { return "StoneWallNode"; }
};
