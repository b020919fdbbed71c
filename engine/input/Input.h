#pragma once

#include <SDL_scancode.h>
#include <SDL_touch.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Touch.h"

union SDL_Event;

namespace engine {

struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;
};

// Pointer, touches, keys, wheel and text for the current frame, plus the screen size.
//
// Everything reads as of the current frame: an event that arrives between two frames (from SDL
// or injected by a script) is seen by the next frame, and EndFrame() at the end of that frame
// clears the "this frame" flags. Screen coordinates are pixels with the origin at the bottom-left;
// SDL's y-down window coordinates are flipped here and nowhere else.
//
// Every pointer press is also a touch, as on a phone: the mouse (or a script's pointer) is one
// finger, so code written for touch counts works unchanged on a desktop. The primary pointer is
// the finger that went down while no other was down; it stays primary until it lifts.
//
// Pinch: PinchDelta() is how much the distance between two fingers grew this frame, in pixels
// (positive when spreading, i.e. zooming in). With exactly two touches it comes from them; on a
// desktop each wheel notch away from the user, and each press or key repeat of '+' ('=' key or
// keypad plus), adds kPinchPixelsPerStep, and the wheel towards the user or '-' (or keypad minus)
// subtracts it.
class Input {
public:
    static constexpr float kPinchPixelsPerStep = 40;
    static constexpr int kDefaultScreenWidth = 1820;
    static constexpr int kDefaultScreenHeight = 1080;

    // Primary pointer.
    bool PointerPressed() const { return pointerPressed_; }
    bool PointerHeld() const { return primaryId_.has_value(); }
    bool PointerReleased() const { return pointerReleased_; }
    Vec2 PointerPosition() const { return pointerPosition_; }

    // Touches in the order they went down; one that lifted this frame is still listed, with
    // phase Ended or Canceled, until the frame ends.
    int TouchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const { return touches_[index].touch; }

    bool KeyDown(SDL_Scancode key) const { return Flag(keyDown_, key); }
    bool KeyHeld(SDL_Scancode key) const { return Flag(keyHeld_, key); }
    bool KeyUp(SDL_Scancode key) const { return Flag(keyUp_, key); }
    bool KeyDown(std::string_view name) const { return KeyDown(KeyFromName(name)); }
    bool KeyHeld(std::string_view name) const { return KeyHeld(KeyFromName(name)); }
    bool KeyUp(std::string_view name) const { return KeyUp(KeyFromName(name)); }
    // SDL key names ("Space", "Escape", "F11", "Keypad +"...) plus "Plus", "Minus",
    // "KeypadPlus" and "KeypadMinus"; case does not matter. Unknown names are SDL_SCANCODE_UNKNOWN.
    static SDL_Scancode KeyFromName(std::string_view name);

    // Wheel notches this frame, positive away from the user.
    float WheelDelta() const { return wheelDelta_; }
    float PinchDelta() const;
    // UTF-8 text typed this frame, for the focused text field.
    const std::string& TextTyped() const { return text_; }
    // Shows the on-screen keyboard where there is one; desktop SDL types text regardless.
    void BeginTextInput();
    void EndTextInput();

    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    void SetScreenSize(int width, int height);
    // The part of the screen free of notches and rounded corners: all of it on a desktop.
    ScreenRect safeArea() const {
        return {0, 0, static_cast<float>(screenWidth_), static_cast<float>(screenHeight_)};
    }

    // Scripted input, in screen pixels with the origin at the bottom-left. The pointer is a
    // finger of its own.
    void InjectPointerDown(float x, float y);
    void InjectPointerMove(float x, float y);
    void InjectPointerUp(float x, float y);
    // `phase` Began, Moved, Ended or Canceled; Stationary is what a finger is when not moved.
    void InjectTouch(int fingerId, float x, float y, TouchPhase phase);
    // `repeat` is the keyboard's auto-repeat of a held key: it zooms but is not a new press.
    void InjectKey(SDL_Scancode key, bool down, bool repeat = false);
    void InjectWheel(float notches);
    void InjectText(std::string_view utf8);

    // Window mode: turns an SDL event into the injections above. Returns whether it was an input
    // or window-size event.
    bool HandleSdlEvent(const SDL_Event& event);

    // Called by the engine at the very end of each frame.
    void EndFrame();

private:
    struct TouchRecord {
        Touch touch;
        Vec2 frameStart;
        bool lifted = false;
    };
    using KeyFlags = std::array<bool, SDL_NUM_SCANCODES>;

    static bool Flag(const KeyFlags& flags, SDL_Scancode key) {
        return key > SDL_SCANCODE_UNKNOWN && key < SDL_NUM_SCANCODES && flags[key];
    }
    TouchRecord* FindDown(int fingerId);
    bool AnyDown() const;
    void BeginTouch(int fingerId, Vec2 position);
    void MoveTouch(TouchRecord& record, Vec2 position);
    void LiftTouch(TouchRecord& record, Vec2 position, TouchPhase phase);
    int LowestFreeFingerId() const;
    Vec2 FromSdlWindow(int x, int y) const;

    std::vector<TouchRecord> touches_;
    std::optional<int> primaryId_;
    std::optional<int> mouseFingerId_;
    std::vector<std::pair<SDL_FingerID, int>> sdlFingers_;
    bool pointerPressed_ = false;
    bool pointerReleased_ = false;
    Vec2 pointerPosition_;

    KeyFlags keyDown_{};
    KeyFlags keyHeld_{};
    KeyFlags keyUp_{};
    float wheelDelta_ = 0;
    float pinchSteps_ = 0;
    std::string text_;

    int screenWidth_ = kDefaultScreenWidth;
    int screenHeight_ = kDefaultScreenHeight;
};

}  // namespace engine
