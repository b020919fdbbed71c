#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Voice.h"

namespace assetgen {

struct SoundRecipe {
    std::string path;  // resource path, e.g. "AudioClip/Click"
    double duration = 1;
    bool loop = false;
    double crossfade = 0.25;  // seconds blended across the loop point
    float peak = 0.89f;       // normalised peak, about -1 dBFS
    float drive = 0;          // soft saturation after normalising, 0 = clean
    std::vector<VoicePtr> voices;
    uint64_t seed = 0;
};

SoundRecipe parseSound(const Params& entry);

// Mono samples at 44.1 kHz in -1..1, normalised, faded, looped if asked.
std::vector<float> renderSound(const SoundRecipe& recipe);

std::vector<int16_t> toPcm16(const std::vector<float>& samples);

}  // namespace assetgen
