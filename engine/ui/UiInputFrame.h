#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// One pointer (a finger, or the mouse while its button is down) as the interface sees it in a
// frame. Positions are screen pixels, origin bottom-left.
struct UiPointer {
    int id = 0;
    Vec2 position;
    bool pressed = false;   // went down this frame
    bool released = false;  // came up this frame (still listed in that frame)
};

// Everything the interface reads from the input devices in one frame.
struct UiInputFrame {
    std::vector<UiPointer> pointers;
    // The primary pointer's position, also while nothing is pressed (a hovering mouse).
    Vec2 primaryPosition;
    bool hasPrimaryPosition = false;
    float wheel = 0;   // notches, positive away from the user
    std::string text;  // UTF-8 typed this frame
    int backspaces = 0;
    bool submit = false;  // Return or keypad Enter went down
};

}  // namespace engine
