#pragma once

#include <cstdint>

namespace mapgen {

// Splitmix64 with its own uniform mapping, so a recipe's seed lays out the same town on
// every machine and library.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}

    uint64_t Next() {
        uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1).
    double Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
    double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }
    // A whole number in [0, n).
    size_t Index(size_t n) { return n ? static_cast<size_t>(Next() % n) : 0; }
    bool Chance(double p) { return Uniform() < p; }

private:
    uint64_t state_;
};

}  // namespace mapgen
