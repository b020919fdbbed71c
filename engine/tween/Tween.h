#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/tween/Ease.h"

namespace engine {

enum class LoopType {
    Restart,      // every loop plays from the start again
    Yoyo,         // every other loop plays backwards
    Incremental,  // every loop starts where the last one ended
};

class TweenCore;

// A handle to a tween. Copies refer to the same tween; a handle stays safe to use after its
// tween has ended or its target has gone, and then reads as inactive. Settings return the
// handle, so they chain: Tweens::MoveX(go, 3, 1).SetEase(Ease::InOutSine).SetLoops(2,
// LoopType::Yoyo).
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}

    // Read when the tween starts, so set them when creating it.
    Tween SetDelay(float seconds) const;
    // `count` plays in all; -1 plays for ever.
    Tween SetLoops(int count, LoopType type = LoopType::Restart) const;
    // The duration given is a speed in units per second; the duration becomes the distance
    // over that speed, fixed when the tween starts.
    Tween SetSpeedBased(bool on = true) const;
    // The end value is an offset from the value at the start.
    Tween SetRelative(bool on = true) const;
    Tween SetEase(Ease ease) const;
    // `amount`: overshoot of back curves, swing count of flash curves.
    Tween SetEase(Ease ease, float amount) const;
    // An unknown name is logged and the curve is left as it was.
    Tween SetEase(std::string_view name) const;

    // Called when the delay is over and the start values are read.
    Tween OnStart(std::function<void()> fn) const;
    // Called after every frame's values are written, including the last frame's.
    Tween OnUpdate(std::function<void()> fn) const;
    // Called once, after the last loop or when killed with completion; never for a tween
    // whose target has been destroyed.
    Tween OnComplete(std::function<void()> fn) const;
    // Paths: called with the index of each waypoint reached, in order along the path.
    Tween OnWaypointChange(std::function<void(int)> fn) const;

    void Pause() const;
    void Play() const;
    // Stops the tween where it is, or with `complete` jumps to its end values and calls
    // OnComplete. Safe from inside the tween's own callbacks.
    void Kill(bool complete = false) const;

    // Still running: not finished, not killed, target still there.
    bool IsActive() const;
    // Reached its end, by playing out or by a completing kill.
    bool IsComplete() const;

private:
    template <class Change>
    Tween Set(Change change) const;

    std::shared_ptr<TweenCore> core_;
};

}  // namespace engine
