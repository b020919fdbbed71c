#pragma once

#include "game/world/ClassCrackedSprite.h"
#include "game/world/LampBlock.h"

// A strip light under a ceiling. Vines that reach it put its light out.
class LEDLightNode : public ClassCrackedSprite<LEDLightNode, LampBlock> {
public:
    const char* TypeName() const override { return "LEDLightNode"; }

protected:
    const char* LightName() const override { return "light"; }
    bool IsPutOutByVines() const override { return true; }
};
