#pragma once

#include "game/world/TextScreenBlock.h"

// A television on the wall, printing lines like the other screens.
class TelevisionWallNode : public TextScreenBlock {
public:
    const char* TypeName() const override { return "TelevisionWallNode"; }
};
