#pragma once

#include "game/world/BlockBase.h"

// Base of wooden furniture that keeps a cracked sprite of its own. On its own it searches for
// a cracked sprite but keeps none, so it cracks without changing its look; the furniture
// classes keep theirs.
class WoodenObject : public BlockBase {
public:
    const char* TypeName() const override { return "WoodenObject"; }

    const engine::Sprite* GetCrackedSprite() override { return nullptr; }
    void SetCrackedSprite(const engine::Sprite*) override {}
};
