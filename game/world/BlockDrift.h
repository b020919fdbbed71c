#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class BlockBase;

// How far a town has moved by itself: where each block stood once the map had settled for a
// moment, and the largest distance any standing block has gone from there since. Blocks that
// broke, and their debris, are not counted.
class BlockDrift {
public:
    // Every block of the map in `container` (its children), where it stands now.
    void Record(engine::GameObject& container);
    void Clear() { start_.clear(); }
    // World units; 0 before a record.
    float Max() const;

private:
    struct Start {
        engine::Ref<BlockBase> block;
        engine::Vec2 position;
    };
    std::vector<Start> start_;
};
