#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// A small, fast generator owned by each effect, so that effects never disturb the game's
// own random sequence (turning effects off must not change a seeded game).
class EffectRandom {
public:
    explicit EffectRandom(uint32_t seed = 1) : state_(seed ? seed : 1) {}
    uint32_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // In [0, 1].
    float Value() { return float(Next() >> 8) / float(0xFFFFFF); }
    float Range(float a, float b) { return a + (b - a) * Value(); }
    // In [-1, 1].
    float Signed() { return Value() * 2 - 1; }

private:
    uint32_t state_;
};

// A constant, or a value drawn uniformly between two constants.
struct MinMax {
    float min = 0, max = 0;

    MinMax() = default;
    MinMax(float v) : min(v), max(v) {}
    MinMax(float lo, float hi) : min(lo), max(hi) {}
    float Sample(EffectRandom& rng) const { return min == max ? min : rng.Range(min, max); }
};

// A colour, or a colour drawn between two colours.
struct MinMaxColor {
    Color min, max;

    MinMaxColor() = default;
    MinMaxColor(Color c) : min(c), max(c) {}
    MinMaxColor(Color lo, Color hi) : min(lo), max(hi) {}
    Color Sample(EffectRandom& rng) const {
        return min == max ? min : Color::Lerp(min, max, rng.Value());
    }
};

// Colour over 0..1, linear between keys; white without keys.
struct Gradient {
    struct Key {
        float t;
        Color color;
    };
    std::vector<Key> keys;

    Color Evaluate(float t) const;
};

// Value over 0..1, linear between keys; 1 without keys.
struct Curve {
    struct Key {
        float t, value;
    };
    std::vector<Key> keys;

    float Evaluate(float t) const;
};

}  // namespace engine
