#pragma once

#include "engine/core/Component.h"
#include "game/frame/StartingValues.h"

class Pool;

// Marks a copy made by a pool, and names that pool; an object without it is not pooled.
class PoolMember : public engine::Component {
public:
    const char* TypeName() const override { return "PoolMember"; }

    Pool* myPool = nullptr;  // pools live for the whole process
    // Taken when the pool made the copy, put back each time it hands the copy out again.
    StartingValues startingValues;
};
