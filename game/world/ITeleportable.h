#pragma once

#include "engine/core/Math.h"

// Something a teleport gate may move to another place.
class ITeleportable {
public:
    virtual ~ITeleportable() = default;
    virtual void ITeleport(engine::Vec2 _pos) = 0;
};
