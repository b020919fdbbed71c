#pragma once

#include "game/world/TextScreenBlock.h"

// A teleprompter on its stand, printing its script line by line.
class TeleprompterNode : public TextScreenBlock {
public:
    const char* TypeName() const override { return "TeleprompterNode"; }
};
