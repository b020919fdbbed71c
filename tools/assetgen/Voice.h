#pragma once

#include <memory>
#include <vector>

#include "Params.h"

// The voice types a sound recipe can use. Times are seconds, frequencies hertz.
// noise, tone and modal voices share: start, duration (default: until inaudible or
// the clip ends), gain, attack, hold, decay (time to fall 60 dB; 0 = sustain),
// release, filter (one or a list of {type: lowpass | highpass | bandpass, cutoff,
// cutoffEnd, q, sweepTime}), flicker {rate, depth} (a slow random level wobble) and
// tremolo {rate, depth, sharpness} (a periodic level pulse; sharpness > 1 narrows the pulses).
//   noise: color (white | pink | brown).
//   tone: wave (sine | square | saw | triangle), freq, freqEnd, sweepTime,
//         vibrato {rate, depth} (depth in semitones).
//   modal: partials [[freq, gain, decay], ...], pitch (multiplies every freq), detune.
//   events: count, start, span (default: to the end), spacing (random | even),
//         bias (> 1 crowds the start; random only), jitter (0..1 of a slot; even only),
//   voice (any voice but events; its numbers may be [lo, hi], drawn per event).

namespace assetgen {

// One sound source of a sound recipe: it adds itself into the clip's sample buffer.
class Voice {
public:
    virtual ~Voice() = default;
    // `offset` (seconds) shifts the voice, for voices played as events.
    virtual void render(std::vector<float>& out, uint64_t seed, double offset) const = 0;
};

using VoicePtr = std::shared_ptr<const Voice>;

// Builds the voice named by "type" and checks that every key was understood.
VoicePtr makeVoice(const Params& params);

}  // namespace assetgen
