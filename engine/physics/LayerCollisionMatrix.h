#pragma once

#include <cstdint>

namespace engine {

// Which layers collide with which: 32 x 32, symmetric, everything collides by default. It is
// a project setting, so it outlives worlds; a change refilters the live world's fixtures.
class LayerCollisionMatrix {
public:
    static bool Collides(int a, int b) { return (Rows()[a & 31] >> (b & 31)) & 1u; }
    static void SetIgnore(int a, int b, bool ignore);
    // Bit i of the result: layer `layer` collides with layer i.
    static uint32_t Mask(int layer) { return Rows()[layer & 31]; }
    static void Reset();

private:
    static uint32_t* Rows();
};

}  // namespace engine
