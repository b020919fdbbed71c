#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/resources/ObjectTemplate.h"

// The ready-made copies of one template. Parked copies are inactive and wait on a stack, the
// last parked handed out first; copies destroyed while parked (with a parent, say) are
// dropped when they come up.
class Pool {
public:
    explicit Pool(engine::ObjectTemplate poolPattern) : poolPattern_(std::move(poolPattern)) {}

    const engine::ObjectTemplate& poolPattern() const { return poolPattern_; }

    // A new inactive copy, at the top level, marked as this pool's.
    engine::GameObject* CreateCopy();
    void Park(engine::GameObject* copy);
    // The last parked copy that still exists, taken off the stack and set back to how the
    // pool made it; null when none is left.
    engine::GameObject* TakeParked();
    // A parked copy, or a new one when none is left: what a spawn hands out.
    engine::GameObject* HandOut();

    int ParkedCount() const;
    // Copies of this pool that exist and are not parked.
    int InUseCount() const;
    // Copies handed out since the pool was made, whether or not they came back.
    int HandedOutCount() const { return handedOut_; }

private:
    engine::ObjectTemplate poolPattern_;
    std::vector<engine::Ref<engine::GameObject>> inactive_;
    std::vector<engine::Ref<engine::GameObject>> members_;
    int handedOut_ = 0;
};
