#pragma once

#include "game/world/LampBlock.h"

// A charge remover with a glowing tip. It never looks cracked; vines that reach it put its
// glow out.
class ElectricChargeRemoverNode : public LampBlock {
public:
    const char* TypeName() const override { return "ElectricChargeRemoverNode"; }

protected:
    const char* LightName() const override { return "lightT"; }
    bool IsPutOutByVines() const override { return true; }
};
