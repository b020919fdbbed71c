#pragma once

#include <vector>

#include "engine/ui/UiInputFrame.h"

namespace engine {

class Input;

// Turns the engine's input of this frame into what the interface reads. A finger that went
// down and up within one frame still counts as pressed: it is new since the last frame.
class InputFrameReader {
public:
    UiInputFrame Read(const Input& input);

private:
    std::vector<int> heldLastFrame_;
};

}  // namespace engine
