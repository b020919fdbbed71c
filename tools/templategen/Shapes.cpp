/*
 * Makes block outlines centred on the origin, measures them, and scatters debris points inside
 * them. DebrisSpots draws candidates from a seeded generator and keeps those that pass Contains
 * with a margin, so equal inputs and seed give the same spots again. SeedOf turns a name into such
 * a seed.
 */
#include "Shapes.h"

#include <algorithm>
#include <cmath>

namespace templategen {

using engine::Vec2;

namespace {

// splitmix64: tiny, and its sequence does not depend on the standard library.
class Random {
public:
    explicit Random(uint64_t seed) : state_(seed) {}
    // The top 24 bits fit a float exactly, so the result stays below 1.
    float Unit() { return float(Next() >> 40) / float(1 << 24); }
    float Range(float a, float b) { return a + (b - a) * Unit(); }

private:
    uint64_t Next() {
        uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    uint64_t state_;
};

bool ContainsWithMargin(const Outline& outline, Vec2 p, float margin) {
    const Vec2 probes[] = {
        {0, 0},           {margin, 0},       {-margin, 0},      {0, margin},       {0, -margin},
        {margin, margin}, {-margin, margin}, {margin, -margin}, {-margin, -margin}};
    return std::all_of(std::begin(probes), std::end(probes),
                       [&](Vec2 d) { return Contains(outline, p + d); });
}

}  // namespace

Outline BoxOutline(Vec2 size) {
    Vec2 h = size * 0.5f;
    return {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
}

// Size 4 by 2 with 2 steps gives treads of 2 and risers of 1: the path goes (0,0), (0,1), (2,1),
// (2,2), (4,2), then back by the soffit. It is reversed to run counter-clockwise like BoxOutline,
// and shifted by (-2,-1) to centre it.
Outline StairsOutline(Vec2 size, int steps, Vec2 soffit) {
    float tread = size.x / steps, riser = size.y / steps;
    // Clockwise from the bottom-left corner, up the first riser and over every tread.
    Outline cw{{0, 0}};
    for (int i = 0; i < steps; ++i) {
        cw.push_back({i * tread, (i + 1) * riser});
        cw.push_back({(i + 1) * tread, (i + 1) * riser});
    }
    cw.push_back({size.x, soffit.y});
    cw.push_back({soffit.x, 0});
    Outline ccw(cw.rbegin(), cw.rend());
    for (Vec2& p : ccw) p -= size * 0.5f;
    return ccw;
}

// The shoelace sum; its absolute value makes the winding direction irrelevant.
float Area(const Outline& outline) {
    float twice = 0;
    for (size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++)
        twice += outline[j].x * outline[i].y - outline[i].x * outline[j].y;
    return std::fabs(twice) * 0.5f;
}

// Counts the edges crossed by a ray to the right; an odd count is inside. The uneven y test skips
// level edges, so the division never meets zero, and counts a corner the ray passes through once.
bool Contains(const Outline& outline, Vec2 p) {
    bool inside = false;
    for (size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
        Vec2 a = outline[i], b = outline[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

// All or nothing: one piece that finds no place in its 200 tries makes the list empty.
std::vector<DebrisSpot> DebrisSpots(const Outline& outline, Vec2 size, int count, float margin,
                                    uint64_t seed) {
    constexpr int kTries = 200;
    Random rng(seed);
    bool wide = size.x >= size.y;
    float length = wide ? size.x : size.y, across = wide ? size.y : size.x;
    std::vector<DebrisSpot> spots;
    for (int i = 0; i < count; ++i) {
        bool placed = false;
        // With 4 pieces, the first aims at 0.125 of the length, give or take 0.0625, so neighbours
        // start out in separate stretches.
        for (int attempt = 0; attempt < kTries && !placed; ++attempt) {
            // First along an even spread, then anywhere in the box if the shape is awkward.
            float along =
                attempt < kTries / 2
                    ? ((i + 0.5f) / count + rng.Range(-0.25f, 0.25f) / count - 0.5f) * length
                    : rng.Range(-0.5f, 0.5f) * length;
            float side = rng.Range(-0.5f, 0.5f) * across;
            Vec2 p = wide ? Vec2{along, side} : Vec2{side, along};
            if (!ContainsWithMargin(outline, p, margin)) continue;
            spots.push_back({p, rng.Range(0, 360)});
            placed = true;
        }
        if (!placed) return {};
    }
    return spots;
}

uint64_t SeedOf(std::string_view name) {
    uint64_t h = 0xcbf29ce484222325ULL;  // FNV-1a
    // The cast gives characters above 127 the same hash whether char is signed or not.
    for (char c : name) h = (h ^ uint8_t(c)) * 0x100000001b3ULL;
    return h;
}

}  // namespace templategen
