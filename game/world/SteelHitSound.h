#pragma once

#include "engine/core/Random.h"
#include "game/ui/AudioManager.h"

// Steel rings one of two ways, as likely, when a hit is harder than this.
inline constexpr float kSteelHitSoundDamage = 20;

inline audioEnum RandomSteelHit() {
    return engine::Random::Range(0, 2) == 0 ? audioEnum::SteelHit1 : audioEnum::SteelHit2;
}
