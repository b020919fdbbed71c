#pragma once

#include <string_view>
#include <vector>

#include "game/maps/SaveData.h"

namespace engine {
class GameObject;
}

// A block made from a map record, paired with its record for the joint wiring.
struct CreatedBlock {
    engine::GameObject* object;
    const JsonBlock* record;
};

// Makes the blocks of a map file under its container, in file order.
class MapBlockBuilder {
public:
    enum class Bodies { AsTemplate, Kinematic };

    // Each record becomes an instance of its kind's template (a block kind, or the look of a
    // room's back wall) at (pos.x, pos.y, 0) with its rotation, named objName and scaled by
    // its scale. A record whose kind is unknown or has
    // no template, or whose scale would flatten the block, is logged (naming `source`) and
    // left out, and so are blocks past the map's limits (MapLoadLimits). Kinematic bodies keep
    // blocks still in the editor.
    static std::vector<CreatedBlock> Build(const SaveData& data, engine::GameObject* container,
                                           std::string_view source, Bodies bodies);

    // Below this a block's shape has no area left.
    static constexpr float kMinScale = 1e-3f;
};
