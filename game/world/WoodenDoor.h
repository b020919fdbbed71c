#pragma once

#include "game/world/ClassCrackedSprite.h"

// A wooden door: cracks with the class's one cracked sprite and creaks under a real hit.
class WoodenDoor : public ClassCrackedSprite<WoodenDoor> {
public:
    static constexpr float kSoundDamage = 3;

    const char* TypeName() const override { return "WoodenDoor"; }

    void SoundGetDamage(float _dame) override;
};
