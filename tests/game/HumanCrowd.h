#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/Physics2D.h"
#include "engine/resources/Instantiate.h"
#include "game/world/GroundLayer.h"

namespace human_test {

// A crowd of our own for a loaded map, until the map's people template exists: humans from
// the game's template stood on the ground every `spacing` units across [minX, maxX], wherever
// no block stands in the way. Returns how many it placed.
inline int SpawnGroundCrowd(engine::GameObject* parent, float minX, float maxX, int most,
                            float spacing = 5) {
    constexpr float kSoleDrop = 2.30f;
    const float ground = GroundLayer::GetGroundYPos();
    const int blocks = engine::Layers::GetMask({"building1", "building2", "decorate", "vehicle"});
    int placed = 0;
    for (float x = minX; x <= maxX && placed < most; x += spacing) {
        if (engine::Physics2D::OverlapArea({x - 1.5f, ground + 0.05f}, {x + 1.5f, ground + 3},
                                           blocks))
            continue;
        engine::Instantiate("Human/Human", {x, ground + kSoleDrop + 0.02f, 0}, {}, parent);
        ++placed;
    }
    return placed;
}

}  // namespace human_test
