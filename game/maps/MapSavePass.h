#pragma once

#include "game/maps/SaveData.h"

namespace engine {
class GameObject;
}

// The save pass: one record per direct child of a map container, in child order. Position and
// rotation are world values and scale the local one, so the container must sit at the origin,
// unturned and unscaled, for the file to load back unchanged.
class MapSavePass {
public:
    // The editor also writes its placeholders (VirtualBlock); the play scene only world objects.
    enum class Placeholders { Include, Ignore };
    static SaveData Collect(engine::GameObject* container, Placeholders placeholders);
};
