#pragma once

#include "game/world/UncrackedBlock.h"

// A wooden pole: never cracks, and its wood cracks audibly under a hard hit.
class WoodenPolesNode : public UncrackedBlock {
public:
    static constexpr float kSoundDamage = 7;

    const char* TypeName() const override { return "WoodenPolesNode"; }

    void SoundGetDamage(float _dame) override;
};
