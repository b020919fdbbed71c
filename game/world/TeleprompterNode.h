#pragma once

#include "game/world/TextScreenBlock.h"

// A teleprompter on its stand, scrolling its script.
class TeleprompterNode : public TextScreenBlock {
public:
    const char* TypeName() const override { return "TeleprompterNode"; }
};
