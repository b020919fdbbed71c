#pragma once

#include "game/world/ClassCrackedSprite.h"

// A brick block: the bricks crumble audibly when it cracks and again when it breaks.
class BrickBlockNode : public ClassCrackedSprite<BrickBlockNode> {
public:
    const char* TypeName() const override { return "BrickBlockNode"; }

    void OnCrackedEvent() override;
    void OnBrokenEvent() override;
};
