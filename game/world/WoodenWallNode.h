#pragma once

#include "game/world/UncrackedBlock.h"

// A wooden wall: never cracks, and its wood cracks audibly under a hard hit.
class WoodenWallNode : public UncrackedBlock {
public:
    static constexpr float kSoundDamage = 7;

    const char* TypeName() const override { return "WoodenWallNode"; }

    void SoundGetDamage(float _dame) override;
};
