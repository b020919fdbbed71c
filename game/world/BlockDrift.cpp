#include "game/world/BlockDrift.h"

#include <algorithm>

#include "game/world/BlockBase.h"

void BlockDrift::Record(engine::GameObject& container) {
    start_.clear();
    // The map's own blocks only: the parts of a vehicle, a level below, drive and roll.
    for (size_t i = 0; i < container.childCount(); ++i)
        if (auto* block = container.GetChild(i)->GetComponent<BlockBase>())
            start_.push_back({block, block->gameObject()->position().xy()});
}

float BlockDrift::Max() const {
    float most = 0;
    for (const Start& s : start_) {
        BlockBase* block = s.block.get();
        if (!block || block->isBroken || !block->gameObject()->activeInHierarchy()) continue;
        most = std::max(most, engine::Vec2::Distance(block->gameObject()->position().xy(),
                                                     s.position));
    }
    return most;
}
