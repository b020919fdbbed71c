#pragma once

#include "game/world/ClassCrackedSprite.h"

// A television: it cracks, but never breaks. At 0 health it stays where it is, takes no more
// damage and throws nothing.
class TVNode : public ClassCrackedSprite<TVNode> {
public:
    const char* TypeName() const override { return "TVNode"; }

    void InitBrokenParts() override {}
    void OnBrokenEvent() override {}
};
