#include "game/world/BlockDrift.h"

#include <algorithm>

#include "game/world/BlockBase.h"

void BlockDrift::Record(engine::GameObject& container) {
    start_.clear();
    for (BlockBase* block : container.GetComponentsInChildren<BlockBase>())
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
