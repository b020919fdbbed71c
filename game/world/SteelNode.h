#pragma once

#include "game/world/UncrackedBlock.h"

// A steel block: nothing destroys it. Hits only make it ring and fire does it no harm; the
// vines skill passes it by.
class SteelNode : public UncrackedBlock {
public:
    const char* TypeName() const override { return "SteelNode"; }

    bool IsCantBrokenSteel() override { return true; }
    void Damage(float _dame) override;
    void SoundGetDamage(float _dame) override;
    void IDamageByFire(float) override {}
};
