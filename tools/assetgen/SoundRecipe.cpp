/*
 * Reads a sound entry and renders it to mono samples, then to 16-bit PCM. renderSound lets the
 * voices write into one shared buffer, optionally saturates it, then closes the loop or fades the
 * ends, and sets the peak last. A looped sound is rendered longer than asked, and closeLoop uses
 * up the extra tail.
 */
#include "SoundRecipe.h"

#include <algorithm>
#include <cmath>

#include "Filter.h"
#include "Random.h"

namespace assetgen {

namespace {

void normalize(std::vector<float>& samples, float peak) {
    float loudest = 0;
    for (float s : samples) loudest = std::max(loudest, std::fabs(s));
    // A silent buffer is left as it is, since scaling it would divide by zero.
    if (loudest <= 0) return;
    float k = peak / loudest;
    for (float& s : samples) s *= k;
}

// Blends the tail rendered past the loop end into the head, so the last sample
// runs straight on into the first. Equal-power, as the two parts are unrelated noise.
void closeLoop(std::vector<float>& samples, size_t length) {
    // Whatever lies beyond `length` is the fade. It must not be longer than `length`, which
    // parseSound ensures by limiting the crossfade to half the duration.
    size_t fade = samples.size() - length;
    for (size_t i = 0; i < fade; ++i) {
        double t = (static_cast<double>(i) + 0.5) / static_cast<double>(fade);
        // The squares of the two weights add up to 1, which keeps the power steady. At i = 0 the
        // result is almost wholly samples[length], the sample that follows the new last one.
        double in = std::sin(t * 1.5707963267948966), out = std::cos(t * 1.5707963267948966);
        samples[i] = static_cast<float>(samples[i] * in + samples[length + i] * out);
    }
    samples.resize(length);
}

void fadeEnds(std::vector<float>& samples) {
    // The quarter limit keeps the two ramps apart in very short sounds: 100 samples get 25 at
    // either end instead of 88 and 441.
    size_t in = std::min(samples.size() / 4, static_cast<size_t>(0.002 * kSampleRate));
    size_t out = std::min(samples.size() / 4, static_cast<size_t>(0.01 * kSampleRate));
    for (size_t i = 0; i < in; ++i) samples[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (size_t i = 0; i < out; ++i)
        samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

}  // namespace

SoundRecipe parseSound(const Params& p) {
    SoundRecipe sound;
    sound.path = p.text("path");
    // Hashing the path gives sounds with the same "seed" value different noise.
    sound.seed =
        combineSeed(hashName(sound.path), static_cast<uint64_t>(p.integer("seed", 0, 0, 1 << 30)));
    sound.duration = p.number("duration", 1, 0.005f, 120);
    sound.loop = p.flag("loop", false);
    sound.crossfade = p.number("crossfade", 0.25f, 0.001f, 10);
    if (sound.loop && sound.crossfade > sound.duration / 2) {
        p.failKey("crossfade", "must be at most half the duration");
    }
    sound.peak = p.number("peak", 0.89f, 0.05f, 0.99f);
    sound.drive = p.number("drive", 0, 0, 20);
    for (const Params& voice : p.children("voices", "voice"))
        sound.voices.push_back(makeVoice(voice));
    if (sound.voices.empty()) p.failKey("voices", "must list at least one voice");
    return sound;
}

std::vector<float> renderSound(const SoundRecipe& recipe) {
    size_t length = static_cast<size_t>(std::llround(recipe.duration * kSampleRate));
    size_t tail =
        recipe.loop ? static_cast<size_t>(std::llround(recipe.crossfade * kSampleRate)) : 0;
    std::vector<float> samples(length + tail, 0.0f);
    for (size_t i = 0; i < recipe.voices.size(); ++i) {
        recipe.voices[i]->render(samples, combineSeed(recipe.seed, i), 0);
    }
    if (recipe.drive > 0) {
        // Bringing the peak to 1 first makes `drive` act the same however loud the voices add up.
        // Dividing by tanh(drive) returns the peak to 1: with drive 2, a sample of 0.5 becomes
        // 0.762 / 0.964, about 0.79.
        normalize(samples, 1);
        float k = std::tanh(recipe.drive);
        for (float& s : samples) s = std::tanh(recipe.drive * s) / k;
    }
    if (recipe.loop) {
        closeLoop(samples, length);
    } else {
        fadeEnds(samples);
    }
    // Saturation, the loop blend and the fades can all move the peak, so this has to come after
    // them.
    normalize(samples, recipe.peak);
    return samples;
}

std::vector<int16_t> toPcm16(const std::vector<float>& samples) {
    std::vector<int16_t> pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        // Scaling by 32767 keeps both signs within int16_t; -32768 is not used.
        long v = std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f);
        pcm[i] = static_cast<int16_t>(v);
    }
    return pcm;
}

}  // namespace assetgen
