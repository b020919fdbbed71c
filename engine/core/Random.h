#pragma once

#include <cstdint>
#include <random>

#include "engine/core/Math.h"

namespace engine {

// The one global generator; seed it for repeatable runs.
class Random {
public:
    static void Seed(uint32_t seed);
    static uint32_t CurrentSeed();
    // Whole numbers in [a, b): b is excluded; a when b <= a.
    static int Range(int a, int b);
    // Real numbers in [a, b]: both ends included.
    static float Range(float a, float b);
    // In [0, 1].
    static float Value();
    static Vec2 InsideUnitCircle();
    static bool Bool() { return Range(0, 2) == 1; }

private:
    static std::mt19937& Engine();
};

}  // namespace engine
