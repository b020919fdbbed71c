#pragma once

#include "game/world/BlockBase.h"

// A can: each one looks for its own cracked sprite.
class Can : public BlockBase {
public:
    const char* TypeName() const override { return "Can"; }

    void InitCrackSprite() override;
};
