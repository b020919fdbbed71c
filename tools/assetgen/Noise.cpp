/*
 * Makes repeatable noise from a hash of integer grid points and a seed. Nothing is stored between
 * calls, so a value does not depend on the order of pixels or threads. perlin() takes its corner
 * directions from the hash, fbm() and ridged() sum it at rising frequencies, and cellular() and
 * noise1() use hashed values directly. A change to the hash therefore alters the result of all of
 * them.
 */
#include "Noise.h"

#include <cmath>
#include <limits>

namespace assetgen {

// Unsigned arithmetic wraps by definition, so negative coordinates are fine. The final shifts
// carry high bits down to the low ones, which gradientDot() picks from.
uint32_t latticeHash(int x, int y, uint32_t seed) {
    uint32_t h = seed * 0x27d4eb2du;
    h ^= static_cast<uint32_t>(x) * 0x85ebca6bu;
    h = (h << 13) | (h >> 19);
    h ^= static_cast<uint32_t>(y) * 0xc2b2ae35u;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}

float latticeValue(int x, int y, uint32_t seed) {
    // The top 24 bits fit a float exactly, so the result lies in [0, 1) and is never rounded up to
    // 1.
    return static_cast<float>(latticeHash(x, y, seed) >> 8) * (1.0f / 16777216.0f);
}

static float fade(float t) {
    // The slope is zero at 0 and 1, so neighbouring cells join without a crease.
    return t * t * t * (t * (t * 6 - 15) + 10);
}

static float gradientDot(int ix, int iy, float dx, float dy, uint32_t seed) {
    // Eight directions are enough and keep the noise free of lattice bias.
    static const float kDirs[8][2] = {{1, 0},
                                      {-1, 0},
                                      {0, 1},
                                      {0, -1},
                                      {0.7071f, 0.7071f},
                                      {-0.7071f, 0.7071f},
                                      {0.7071f, -0.7071f},
                                      {-0.7071f, -0.7071f}};
    const float* g = kDirs[latticeHash(ix, iy, seed) & 7];
    return g[0] * dx + g[1] * dy;
}

float perlin(float x, float y, uint32_t seed) {
    // Floor, unlike a plain cast, also works below zero: -0.3 falls in cell -1 at offset 0.7.
    float fx = std::floor(x), fy = std::floor(y);
    int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    float dx = x - fx, dy = y - fy;
    float u = fade(dx), v = fade(dy);
    float n00 = gradientDot(ix, iy, dx, dy, seed);
    float n10 = gradientDot(ix + 1, iy, dx - 1, dy, seed);
    float n01 = gradientDot(ix, iy + 1, dx, dy - 1, seed);
    float n11 = gradientDot(ix + 1, iy + 1, dx - 1, dy - 1, seed);
    float nx0 = n00 + (n10 - n00) * u;
    float nx1 = n01 + (n11 - n01) * u;
    // With directions of unit length the blend stays within about 0.71 of zero, so this stretches
    // it to nearly -1..1. At grid points the result is 0.
    return 1.4f * (nx0 + (nx1 - nx0) * v);
}

float fbm(float x, float y, uint32_t seed, int octaves, float gain) {
    float sum = 0, amplitude = 1, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        // Each octave gets its own seed, so it is not a shrunken copy of the one before.
        sum += amplitude * perlin(x, y, seed + static_cast<uint32_t>(i) * 1013u);
        norm += amplitude;
        amplitude *= gain;
        // Rotate a little between octaves so lattice axes do not line up.
        float nx = 1.6f * x + 1.2f * y + 17.3f;
        // Must use the old x, hence the temporaries. The step turns by about 37 degrees and
        // doubles the frequency: (1, 0) becomes (1.6, -1.2), of length 2, before the shift.
        float ny = -1.2f * x + 1.6f * y + 5.1f;
        x = nx;
        y = ny;
    }
    // Dividing by the summed amplitudes keeps the range independent of the octave count; three
    // octaves at gain 0.5 divide by 1.75. Zero octaves give 0.
    return norm > 0 ? sum / norm : 0;
}

float ridged(float x, float y, uint32_t seed, int octaves) {
    float sum = 0, amplitude = 1, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        // Crests run where the noise crosses zero, since n is 1 there; squaring narrows them,
        // taking 0.5 down to 0.25.
        float n = 1 - std::fabs(perlin(x, y, seed + static_cast<uint32_t>(i) * 7919u));
        sum += amplitude * n * n;
        norm += amplitude;
        amplitude *= 0.5f;
        float nx = 1.6f * x + 1.2f * y + 3.7f;
        float ny = -1.2f * x + 1.6f * y + 11.9f;
        x = nx;
        y = ny;
    }
    return norm > 0 ? sum / norm : 0;
}

Cell cellular(float x, float y, float sizeX, float sizeY, float jitter, uint32_t seed) {
    float gx = x / sizeX, gy = y / sizeY;
    int cx = static_cast<int>(std::floor(gx)), cy = static_cast<int>(std::floor(gy));
    auto featureAt = [&](int i, int j, float& px, float& py) {
        // Jitter 0 puts the point at the cell's centre, and 1 lets it fall anywhere in the cell.
        // The y offset uses a changed seed so that it does not follow the x offset.
        px = (static_cast<float>(i) + 0.5f + jitter * (latticeValue(i, j, seed) - 0.5f)) * sizeX;
        py = (static_cast<float>(j) + 0.5f + jitter * (latticeValue(i, j, seed ^ 0x9e37u) - 0.5f)) *
             sizeY;
    };
    float best = std::numeric_limits<float>::max();
    int bi = cx, bj = cy;
    float bx = 0, by = 0;
    for (int j = cy - 1; j <= cy + 1; ++j) {
        for (int i = cx - 1; i <= cx + 1; ++i) {
            float px, py;
            featureAt(i, j, px, py);
            float d = (px - x) * (px - x) + (py - y) * (py - y);
            if (d < best) {
                best = d;
                bi = i;
                bj = j;
                bx = px;
                by = py;
            }
        }
    }
    // Distance to the border is the distance to the nearest bisector between the
    // winning point and its neighbours, which needs a wider search.
    Cell cell{std::numeric_limits<float>::max(), bx, by, 0, 0, latticeHash(bi, bj, seed ^ 0x51u)};
    // Centred on the winning point's cell, which may differ from the cell that holds (x, y).
    for (int j = bj - 2; j <= bj + 2; ++j) {
        for (int i = bi - 2; i <= bi + 2; ++i) {
            if (i == bi && j == bj) continue;
            float px, py;
            featureAt(i, j, px, py);
            float nx = px - bx, ny = py - by;
            float len = std::sqrt(nx * nx + ny * ny);
            // Coinciding points have no bisector and would divide by zero.
            if (len <= 0) continue;
            nx /= len;
            ny /= len;
            float mx = 0.5f * (px + bx), my = 0.5f * (py + by);
            // Distance along the normal to the midpoint: with points at 0 and 10, x = 2 is 3 away
            // from the border at 5.
            float d = (mx - x) * nx + (my - y) * ny;
            if (d < cell.edge) {
                cell.edge = d;
                cell.normalX = nx;
                cell.normalY = ny;
            }
        }
    }
    return cell;
}

float noise1(float t, uint32_t seed) {
    float ft = std::floor(t);
    int i = static_cast<int>(ft);
    float u = fade(t - ft);
    // Maps [0, 1) to [-1, 1). Unlike perlin(), the curve takes these random values at whole t
    // instead of 0.
    float a = latticeValue(i, 0, seed) * 2 - 1;
    float b = latticeValue(i + 1, 0, seed) * 2 - 1;
    return a + (b - a) * u;
}

}  // namespace assetgen
