#pragma once

#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen as the game sees it during a frame. Positions are screen pixels with
// the origin at the bottom-left.
struct Touch {
    int fingerId = 0;
    Vec2 position;
    // Movement since the previous frame; zero in the frame the finger went down.
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
