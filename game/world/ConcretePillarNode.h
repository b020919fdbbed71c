#pragma once

#include "game/world/ClassCrackedSprite.h"

// A concrete pillar: cracks with the class's one cracked sprite and breaks as any block.
class ConcretePillarNode : public ClassCrackedSprite<ConcretePillarNode> {
public:
    const char* TypeName() const override { return "ConcretePillarNode"; }
};
