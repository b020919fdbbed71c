#pragma once

#include "game/world/TextScreenBlock.h"

// A desk computer printing lines on its screen.
class TechnocomComputeNode : public TextScreenBlock {
public:
    const char* TypeName() const override { return "TechnocomComputeNode"; }
};
