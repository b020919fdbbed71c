#pragma once

#include "game/world/TextScreenBlock.h"

// A desk computer whose screen prints lines of text.
class TechnocomComputeNode : public TextScreenBlock {
public:
    const char* TypeName() const override { return "TechnocomComputeNode"; }
};
