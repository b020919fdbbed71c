#pragma once

#include <cstdint>

namespace assetgen {

// Hash of a lattice point, uniform over 32 bits.
uint32_t latticeHash(int x, int y, uint32_t seed);
// Same, mapped to [0, 1).
float latticeValue(int x, int y, uint32_t seed);

// Gradient noise in about [-1, 1] with features one unit apart.
float perlin(float x, float y, uint32_t seed);

// Sum of octaves of gradient noise, normalised back to about [-1, 1].
float fbm(float x, float y, uint32_t seed, int octaves, float gain = 0.5f);

// Sharp creases where the noise crosses zero, in [0, 1].
float ridged(float x, float y, uint32_t seed, int octaves);

// Worley cells: nearest feature point of a jittered unit grid.
struct Cell {
    float edge;     // distance to the nearest cell border, in the caller's units
    float centerX;  // nearest feature point
    float centerY;
    float normalX;  // unit vector from this cell towards the closest border
    float normalY;
    uint32_t id;  // stable identity of the cell
};

// Cells of size (sizeX, sizeY) in pixel units; `jitter` 0 gives a regular grid.
Cell cellular(float x, float y, float sizeX, float sizeY, float jitter, uint32_t seed);

// Smooth 1-D noise in [-1, 1], one feature per unit.
float noise1(float t, uint32_t seed);

}  // namespace assetgen
