#pragma once

#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace engine {
class GameObject;
}

// The interface's arrow images ("DirectionArrow"'s children) that show a drag's aim: each
// sits at its share of the way from the drag's start to an end that reaches at most a set
// distance, all turned towards the pointer. Screen pixels throughout.
class DirectionArrows {
public:
    // `shares` holds one fraction of the way per arrow used, in child order.
    explicit DirectionArrows(std::span<const float> shares) : shares_(shares) {}

    // Collects the children of the interface element "DirectionArrow".
    void Collect();
    void Show(bool show);
    void Place(engine::Vec2 start, engine::Vec2 pointer, float reach);
    // The aim of a drag, for its manager to run: `start` and `current` take the pointer, and
    // from the next frame on the arrows show and follow `current` every frame, until stopped.
    engine::Routine Follow(engine::Vec2& start, engine::Vec2& current, float reach);

    const std::vector<engine::Ref<engine::GameObject>>& images() const { return images_; }

private:
    std::span<const float> shares_;
    std::vector<engine::Ref<engine::GameObject>> images_;
};
