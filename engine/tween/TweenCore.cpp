#include "engine/tween/TweenCore.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
// Frame times are summed in double; this only absorbs their rounding, so a one-second tween
// stepped by sixtieths ends on the sixtieth frame.
constexpr double kTweenTimeSlack = 1e-6;
}  // namespace

TweenCore::TweenCore(Object* target, std::unique_ptr<TweenAnimator> animator, float durationOrSpeed)
    : target_(target),
      bound_(target != nullptr),
      animator_(std::move(animator)),
      durationOrSpeed_(durationOrSpeed),
      bornFrame_(Time::frameCount) {}

void TweenCore::Release() {
    onStart = onUpdate = onComplete = {};
    onWaypoint = {};
    animator_.reset();
}

bool TweenCore::TargetAlive() {
    if (bound_ && !target_) killed_ = true;
    return !killed_;
}

bool TweenCore::Fire(const std::function<void()>& fn) {
    if (fn) {
        // A copy, as the callback may replace itself through a handle while it runs.
        auto call = fn;
        call();
    }
    return TargetAlive();
}

void TweenCore::Advance(float dt) {
    if (killed_ || paused || !TargetAlive()) return;
    // The clock starts when the tween is made: one made during this frame's updates has
    // lived no time yet; one made after them, or between frames, lives the whole next frame.
    if (!stepped_) {
        stepped_ = true;
        if (bornFrame_ == Time::frameCount) dt = 0;
    }
    double step = dt;
    if (!started_) {
        waited_ += step;
        if (waited_ + kTweenTimeSlack < delay) return;
        step = std::max(0.0, waited_ - delay);
        if (!Start()) return;
    }
    if (duration_ <= 0) {
        if (Finite()) loop_ = loops - 1;
        PlayOut();
        return;
    }
    elapsed_ += step;
    if (elapsed_ + kTweenTimeSlack >= duration_) {
        long wraps = static_cast<long>((elapsed_ + kTweenTimeSlack) / duration_);
        if (Finite() && loop_ + wraps >= loops) {
            loop_ = loops - 1;
            PlayOut();
            return;
        }
        if (loopType == LoopType::Incremental)
            for (long i = 0; i < wraps; ++i) animator_->ShiftOneLoop();
        if (loopType != LoopType::Yoyo) lastWaypoint_ = -1;
        loop_ += wraps;
        elapsed_ = std::max(0.0, elapsed_ - static_cast<double>(wraps) * duration_);
    }
    ApplyAt(elapsed_ / duration_);
    if (ReportWaypoints()) Fire(onUpdate);
}

bool TweenCore::Start() {
    started_ = true;
    animator_->Begin(relative);
    duration_ = durationOrSpeed_;
    if (speedBased) {
        if (durationOrSpeed_ > 0) {
            duration_ = animator_->Length() / durationOrSpeed_;
        } else {
            Log::Warning("tween: speed must be above 0; it ends at once");
            duration_ = 0;
        }
    }
    // Shorter than the clock tells apart is no time at all; it also bounds the loops that
    // one frame can wrap.
    if (!std::isfinite(duration_) || duration_ < kTweenTimeSlack) duration_ = 0;
    return Fire(onStart);
}

void TweenCore::ApplyAt(double progress) {
    bool backwards = loopType == LoopType::Yoyo && loop_ % 2 == 1;
    float t = static_cast<float>(backwards ? 1 - progress : progress);
    animator_->Apply(t, ease, easeAmount);
}

bool TweenCore::ReportWaypoints() {
    int reached = animator_->ReachedWaypoint();
    if (!onWaypoint) lastWaypoint_ = reached;
    while (lastWaypoint_ != reached) {
        lastWaypoint_ += reached > lastWaypoint_ ? 1 : -1;
        if (lastWaypoint_ < 0) continue;
        auto call = onWaypoint;
        call(lastWaypoint_);
        if (!TargetAlive()) return false;
    }
    return true;
}

void TweenCore::PlayOut() {
    ApplyAt(1);
    if (!ReportWaypoints() || !Fire(onUpdate)) return;
    Complete();
}

void TweenCore::Complete() {
    complete_ = true;
    killed_ = true;
    if (onComplete) {
        auto call = onComplete;
        call();
    }
}

void TweenCore::Kill(bool complete) {
    if (killed_) return;
    if (!complete || !TargetAlive()) {
        killed_ = true;
        return;
    }
    if (!started_ && !Start()) return;
    if (Finite()) loop_ = loops - 1;
    ApplyAt(1);
    Complete();
}

}  // namespace engine
