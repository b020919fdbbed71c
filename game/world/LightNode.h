#pragma once

#include "game/world/ClassCrackedSprite.h"
#include "game/world/LampBlock.h"

// A hanging lamp. Unlike the strip light it keeps shining under vines.
class LightNode : public ClassCrackedSprite<LightNode, LampBlock> {
public:
    const char* TypeName() const override { return "LightNode"; }

protected:
    const char* LightName() const override { return "light"; }
};
