#pragma once

#include "game/world/BlockBase.h"

// A shipping container: each one looks for its own cracked sprite (one per colour), and its
// steel rings under a hard hit.
class Container : public BlockBase {
public:
    const char* TypeName() const override { return "Container"; }

    void InitCrackSprite() override;
    void SoundGetDamage(float _dame) override;
};
