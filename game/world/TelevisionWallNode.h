#pragma once

#include "game/world/TextScreenBlock.h"

// A wall of television screens showing the news ticker.
class TelevisionWallNode : public TextScreenBlock {
public:
    const char* TypeName() const override { return "TelevisionWallNode"; }
};
