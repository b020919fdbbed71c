/*
 * Turns SDL mouse, finger, key, text and resize events into the same Inject calls that scripts
 * use, so both kinds of input share one path. Positions are converted to bottom-left pixels before
 * they are passed on, using the stored screen size, which the resize event updates. Fingers also
 * go through a table that pairs SDL's ids with the small ids the game sees.
 */
#include <SDL.h>

#include <algorithm>

#include "engine/input/Input.h"

namespace engine {

// At a screen height of 1080, y = 0 becomes 1080 and y = 1080 becomes 0.
Vec2 Input::FromSdlWindow(int x, int y) const {
    return {static_cast<float>(x), static_cast<float>(screenHeight_ - y)};
}

bool Input::HandleSdlEvent(const SDL_Event& e) {
    switch (e.type) {
        // Mouse events SDL synthesises from fingers are skipped: the finger events come too.
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Only the left button drives the pointer; the others are reported as not handled.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                return false;
            Vec2 p = FromSdlWindow(e.button.x, e.button.y);
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                InjectPointerDown(p.x, p.y);
            } else {
                InjectPointerUp(p.x, p.y);
            }
            return true;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            Vec2 p = FromSdlWindow(e.motion.x, e.motion.y);
            InjectPointerMove(p.x, p.y);
            return true;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return false;
            float notches = e.wheel.preciseY;
            // SDL negates the values under flipped ("natural") scrolling, so negating again keeps
            // positive meaning away from the user.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            InjectWheel(notches);
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger coordinates are fractions of the window, y down.
            Vec2 p{e.tfinger.x * static_cast<float>(screenWidth_),
                   (1 - e.tfinger.y) * static_cast<float>(screenHeight_)};
            auto it = std::find_if(sdlFingers_.begin(), sdlFingers_.end(),
                                   [&](auto& f) { return f.first == e.tfinger.fingerId; });
            if (it == sdlFingers_.end()) {
                // A lift with no table entry has no touch to end, so it is consumed without an
                // injection.
                if (e.type == SDL_FINGERUP) return true;
                sdlFingers_.emplace_back(e.tfinger.fingerId, LowestFreeFingerId());
                // The iterator is taken again because emplace_back may have reallocated the
                // vector.
                it = sdlFingers_.end() - 1;
            }
            int id = it->second;
            // The id was copied out first, as erase invalidates the iterator.
            if (e.type == SDL_FINGERUP) sdlFingers_.erase(it);
            TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                               : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                        : TouchPhase::Moved;
            InjectTouch(id, p.x, p.y, phase);
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            InjectKey(e.key.keysym.scancode, e.type == SDL_KEYDOWN, e.key.repeat != 0);
            return true;
        case SDL_TEXTINPUT:
            InjectText(e.text.text);
            return true;
        case SDL_WINDOWEVENT:
            // SDL sends SIZE_CHANGED for resizes by the user and by the program alike.
            if (e.window.event != SDL_WINDOWEVENT_SIZE_CHANGED) return false;
            SetScreenSize(e.window.data1, e.window.data2);
            return true;
        default:
            return false;
    }
}

}  // namespace engine
