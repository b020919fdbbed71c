/*
 * Builds one frame of interface input from the engine's touches, pointer, wheel, typed text and
 * keys, and remembers which fingers stayed down, so it is to be called once per frame: each call
 * replaces that memory.
 */
#include "engine/ui/InputFrameReader.h"

#include <algorithm>

#include "engine/input/Input.h"

namespace engine {

UiInputFrame InputFrameReader::Read(const Input& input) {
    UiInputFrame frame;
    std::vector<int> held;
    for (int i = 0; i < input.TouchCount(); ++i) {
        const Touch& t = input.GetTouch(i);
        bool seen = std::find(heldLastFrame_.begin(), heldLastFrame_.end(), t.fingerId) !=
                    heldLastFrame_.end();
        bool released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        frame.pointers.push_back(
            {t.fingerId, t.position, t.phase == TouchPhase::Began || !seen, released});
        // A released finger is not remembered, so the same id counts as a new press if it comes
        // back.
        if (!released) held.push_back(t.fingerId);
    }
    heldLastFrame_ = std::move(held);
    frame.primaryPosition = input.PointerPosition();
    frame.hasPrimaryPosition = true;
    frame.wheel = input.WheelDelta();
    frame.text = input.TextTyped();
    frame.backspaces = input.KeyDown(SDL_SCANCODE_BACKSPACE) ? 1 : 0;
    frame.submit = input.KeyDown(SDL_SCANCODE_RETURN) || input.KeyDown(SDL_SCANCODE_KP_ENTER);
    return frame;
}

}  // namespace engine
