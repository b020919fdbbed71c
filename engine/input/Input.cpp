/*
 * Collects pointer, touch, key, wheel and text events into state that is read per frame. The mouse
 * becomes a touch with its own finger id, so it shares BeginTouch, MoveTouch and LiftTouch with
 * real fingers. A finger that goes down while no other is down becomes the primary one and drives
 * the pointer position and its pressed and released flags. EndFrame must run after the frame's
 * readers: it drops lifted touches and clears one-frame values, while held keys and fingers stay.
 */
#include "engine/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"

namespace engine {
namespace {

bool SameName(std::string_view a, std::string_view b) {
    // The four-iterator form also compares lengths, so a prefix does not match. The casts matter
    // because tolower is undefined for negative char values.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

// +1 for the keys that zoom in, -1 for those that zoom out. '+' shares the '=' key on the
// layouts SDL scancodes are named after.
int PinchStepOf(SDL_Scancode key) {
    switch (key) {
        case SDL_SCANCODE_EQUALS:
        case SDL_SCANCODE_KP_PLUS:
            return 1;
        case SDL_SCANCODE_MINUS:
        case SDL_SCANCODE_KP_MINUS:
            return -1;
        default:
            return 0;
    }
}

}  // namespace

SDL_Scancode Input::KeyFromName(std::string_view name) {
    static constexpr std::pair<std::string_view, SDL_Scancode> kAliases[] = {
        {"Plus", SDL_SCANCODE_EQUALS},
        {"Minus", SDL_SCANCODE_MINUS},
        {"KeypadPlus", SDL_SCANCODE_KP_PLUS},
        {"KeypadMinus", SDL_SCANCODE_KP_MINUS},
    };
    for (auto& [alias, key] : kAliases)
        if (SameName(alias, name)) return key;
    // The string copy supplies the ending zero SDL needs. SDL gives SDL_SCANCODE_UNKNOWN for a
    // name it does not know.
    return SDL_GetScancodeFromName(std::string(name).c_str());
}

// Positive means zoom in. Two fingers 100 pixels apart at the frame's start and 130 now give 30;
// zoom keys and wheel notches are added on top, scaled to pixels.
float Input::PinchDelta() const {
    float fingers = 0;
    if (touches_.size() == 2) {
        const Touch& a = touches_[0].touch;
        const Touch& b = touches_[1].touch;
        float before = Vec2::Distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
        fingers = Vec2::Distance(a.position, b.position) - before;
    }
    return fingers + pinchSteps_ * kPinchPixelsPerStep;
}

void Input::BeginTextInput() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StartTextInput();
}

void Input::EndTextInput() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
}

void Input::SetScreenSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Warning("ignoring screen size " + std::to_string(width) + "x" +
                     std::to_string(height));
        return;
    }
    screenWidth_ = width;
    screenHeight_ = height;
}

void Input::InjectPointerDown(float x, float y) {
    // A second press without a release counts as a move, so the mouse holds at most one touch.
    if (mouseFingerId_) {
        InjectPointerMove(x, y);
        return;
    }
    mouseFingerId_ = LowestFreeFingerId();
    BeginTouch(*mouseFingerId_, {x, y});
}

void Input::InjectPointerMove(float x, float y) {
    if (TouchRecord* mouse = mouseFingerId_ ? FindDown(*mouseFingerId_) : nullptr) {
        MoveTouch(*mouse, {x, y});
    } else if (!primaryId_) {
        // A mouse with no button down only hovers; a primary finger keeps control of the pointer.
        pointerPosition_ = {x, y};
    }
}

void Input::InjectPointerUp(float x, float y) {
    if (!mouseFingerId_) return;
    if (TouchRecord* mouse = FindDown(*mouseFingerId_))
        LiftTouch(*mouse, {x, y}, TouchPhase::Ended);
    mouseFingerId_.reset();
}

void Input::InjectTouch(int fingerId, float x, float y, TouchPhase phase) {
    TouchRecord* record = FindDown(fingerId);
    switch (phase) {
        case TouchPhase::Began:
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            // A move of a finger we never saw go down starts it; a second "down" moves it.
            if (record) {
                MoveTouch(*record, {x, y});
            } else {
                BeginTouch(fingerId, {x, y});
            }
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            if (record) LiftTouch(*record, {x, y}, phase);
            break;
    }
}

void Input::InjectKey(SDL_Scancode key, bool down, bool repeat) {
    // The scancode indexes the key arrays below, so it is checked first.
    if (key <= SDL_SCANCODE_UNKNOWN || key >= SDL_NUM_SCANCODES) return;
    if (down) {
        // Auto-repeat keeps the key held but does not count as a new press.
        if (!repeat && !keyHeld_[key]) keyDown_[key] = true;
        keyHeld_[key] = true;
        // Repeats count here, so holding a zoom key keeps zooming.
        pinchSteps_ += static_cast<float>(PinchStepOf(key));
    } else if (keyHeld_[key]) {
        keyHeld_[key] = false;
        keyUp_[key] = true;
    }
}

void Input::InjectWheel(float notches) {
    wheelDelta_ += notches;
    pinchSteps_ += notches;
}

void Input::InjectText(std::string_view utf8) {
    text_ += utf8;
}

void Input::EndFrame() {
    // Lifted touches stay listed until now so that the frame can see their Ended or Canceled
    // phase.
    std::erase_if(touches_, [](const TouchRecord& r) { return r.lifted; });
    for (TouchRecord& r : touches_) {
        r.frameStart = r.touch.position;
        r.touch.deltaPosition = {};
        r.touch.phase = TouchPhase::Stationary;
    }
    pointerPressed_ = pointerReleased_ = false;
    keyDown_.fill(false);
    keyUp_.fill(false);
    wheelDelta_ = pinchSteps_ = 0;
    text_.clear();
}

// Skips lifted records, so an id that is lifted and pressed again within one frame gets a second
// record. The pointer may go stale once BeginTouch grows touches_.
Input::TouchRecord* Input::FindDown(int fingerId) {
    for (TouchRecord& r : touches_)
        if (!r.lifted && r.touch.fingerId == fingerId) return &r;
    return nullptr;
}

bool Input::AnyDown() const {
    return std::any_of(touches_.begin(), touches_.end(),
                       [](const TouchRecord& r) { return !r.lifted; });
}

int Input::LowestFreeFingerId() const {
    // Fingers lifted this frame still hold their id until the frame ends.
    for (int id = 0;; ++id) {
        bool used = std::any_of(touches_.begin(), touches_.end(),
                                [&](const TouchRecord& r) { return r.touch.fingerId == id; });
        if (!used) return id;
    }
}

void Input::BeginTouch(int fingerId, Vec2 position) {
    // Asked before the push, or the new touch would count itself.
    bool primary = !AnyDown();
    touches_.push_back({{fingerId, position, {}, TouchPhase::Began}, position});
    if (!primary) return;
    primaryId_ = fingerId;
    pointerPressed_ = true;
    pointerPosition_ = position;
}

void Input::MoveTouch(TouchRecord& record, Vec2 position) {
    Touch& t = record.touch;
    // Began survives moves within the same frame, so readers do not miss the start of a touch.
    if (t.phase != TouchPhase::Began && !(position == t.position)) t.phase = TouchPhase::Moved;
    t.position = position;
    // Measured from the frame's start, not the last event: x going 10, 14, 12 gives 2.
    t.deltaPosition = position - record.frameStart;
    if (primaryId_ == t.fingerId) pointerPosition_ = position;
}

void Input::LiftTouch(TouchRecord& record, Vec2 position, TouchPhase phase) {
    // Moves first, while the finger is still primary, so the pointer ends at the lift position.
    MoveTouch(record, position);
    record.touch.phase = phase;
    record.lifted = true;
    if (primaryId_ != record.touch.fingerId) return;
    // A finger still down is not promoted; the next primary is the first to go down after all are
    // up.
    primaryId_.reset();
    pointerReleased_ = true;
}

}  // namespace engine
