#pragma once

#include "game/world/ClassCrackedSprite.h"

// A brick wall: the bricks crumble audibly when it cracks and again when it breaks.
class BrickWallNode : public ClassCrackedSprite<BrickWallNode> {
public:
    const char* TypeName() const override { return "BrickWallNode"; }

    void OnCrackedEvent() override;
    void OnBrokenEvent() override;
};
