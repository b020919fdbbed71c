/*
 * Draws all values from one shared Mersenne Twister, so a seed fixes the sequence and an extra
 * draw shifts those after it.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace engine {
namespace {
uint32_t gSeed = 5489u;
}

std::mt19937& Random::Engine() {
    static std::mt19937 rng(gSeed);
    return rng;
}

void Random::Seed(uint32_t seed) {
    gSeed = seed;
    Engine().seed(seed);
}

uint32_t Random::CurrentSeed() { return gSeed; }

int Random::Range(int a, int b) {
    // The distribution needs low <= high; this path uses no draw.
    if (b <= a) return a;
    std::uniform_int_distribution<int> d(a, b - 1);
    return d(Engine());
}

float Random::Value() {
    // 24 bits over [0, 2^24] inclusive, so that both 0 and 1 can come out.
    uint32_t bits = Engine()() % ((1u << 24) + 1u);
    return static_cast<float>(bits) / static_cast<float>(1u << 24);
}

float Random::Range(float a, float b) { return a + (b - a) * Value(); }

Vec2 Random::InsideUnitCircle() {
    float angle = Range(0.0f, 2.0f * kPi);
    // The root spreads points evenly over the area; a plain Value() would crowd the centre.
    float r = std::sqrt(Value());
    return {std::cos(angle) * r, std::sin(angle) * r};
}

}  // namespace engine
