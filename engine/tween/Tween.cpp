/*
 * Forwards the calls made on a handle to the TweenCore that its copies share. Settings and
 * callbacks pass through Set, which skips an empty handle or a killed tween, while Pause, Play and
 * Kill go to the core directly. The methods can be const because they change the core and not the
 * handle.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/tween/TweenCore.h"

namespace engine {

// Settings on an ended tween are dropped: they could never take effect, and a callback kept
// there could hold its own handle for ever.
template <class Change>
Tween Tween::Set(Change change) const {
    if (core_ && !core_->killed()) change(*core_);
    return *this;
}

Tween Tween::SetDelay(float seconds) const {
    return Set([&](TweenCore& c) { c.delay = seconds; });
}

Tween Tween::SetLoops(int count, LoopType type) const {
    return Set([&](TweenCore& c) {
        // Any negative count becomes -1, for ever, and 0 becomes one play.
        c.loops = count < 0 ? -1 : std::max(1, count);
        c.loopType = type;
    });
}

Tween Tween::SetSpeedBased(bool on) const {
    return Set([&](TweenCore& c) { c.speedBased = on; });
}

Tween Tween::SetRelative(bool on) const {
    return Set([&](TweenCore& c) { c.relative = on; });
}

Tween Tween::SetEase(Ease ease) const {
    // The amount goes back to the curve's default, so an amount set earlier does not survive a
    // later call without one.
    return SetEase(ease, DefaultEaseAmount(ease));
}

Tween Tween::SetEase(Ease ease, float amount) const {
    return Set([&](TweenCore& c) {
        c.ease = ease;
        c.easeAmount = amount;
    });
}

Tween Tween::SetEase(std::string_view name) const {
    // The name is resolved before anything is changed, so a failed lookup leaves both curve and
    // amount alone.
    std::optional<Ease> ease = EaseFromName(name);
    if (!ease) {
        Log::Warning("tween: unknown easing curve '" + std::string(name) + "'");
        return *this;
    }
    return SetEase(*ease);
}

Tween Tween::OnStart(std::function<void()> fn) const {
    return Set([&](TweenCore& c) { c.onStart = std::move(fn); });
}

Tween Tween::OnUpdate(std::function<void()> fn) const {
    return Set([&](TweenCore& c) { c.onUpdate = std::move(fn); });
}

Tween Tween::OnComplete(std::function<void()> fn) const {
    return Set([&](TweenCore& c) { c.onComplete = std::move(fn); });
}

Tween Tween::OnWaypointChange(std::function<void(int)> fn) const {
    return Set([&](TweenCore& c) { c.onWaypoint = std::move(fn); });
}

void Tween::Pause() const {
    // No check for an ended tween is needed, as TweenCore::Advance returns for a killed one
    // whatever this flag says.
    if (core_) core_->paused = true;
}

void Tween::Play() const {
    if (core_) core_->paused = false;
}

void Tween::Kill(bool complete) const {
    if (core_) core_->Kill(complete);
}

bool Tween::IsActive() const {
    // An empty handle reads as neither active nor complete.
    return core_ && core_->alive();
}
bool Tween::IsComplete() const {
    return core_ && core_->complete();
}

}  // namespace engine
