/*
 * Holds the layer table as 32 rows of bits and edits it in mirrored pairs, so that asking from
 * either layer gives the same answer.
 */
#include "engine/physics/LayerCollisionMatrix.h"

#include <algorithm>

#include "engine/physics/PhysicsWorld.h"

namespace engine {

uint32_t* LayerCollisionMatrix::Rows() {
    static uint32_t rows[32] = {};
    static bool initialised = [] {
        std::fill(std::begin(rows), std::end(rows), ~0u);
        return true;
    }();
    (void)initialised;
    return rows;
}

void LayerCollisionMatrix::SetIgnore(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    uint32_t* rows = Rows();
    if (ignore) {
        // Ignoring layers 2 and 5 clears bit 5 of row 2 and bit 2 of row 5.
        rows[a] &= ~(1u << b);
        rows[b] &= ~(1u << a);
    } else {
        rows[a] |= 1u << b;
        rows[b] |= 1u << a;
    }
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->RefilterAll();
}

void LayerCollisionMatrix::Reset() {
    uint32_t* rows = Rows();
    std::fill(rows, rows + 32, ~0u);
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->RefilterAll();
}

}  // namespace engine
