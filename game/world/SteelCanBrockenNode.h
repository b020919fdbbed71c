#pragma once

#include "game/world/UncrackedBlock.h"

// Steel that hits can break, such as an iron pillar: it rings under a hard hit and fire does
// it no harm.
class SteelCanBrockenNode : public UncrackedBlock {
public:
    const char* TypeName() const override { return "SteelCanBrockenNode"; }

    void SoundGetDamage(float _dame) override;
    void IDamageByFire(float) override {}
};
