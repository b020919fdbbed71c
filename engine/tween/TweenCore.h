#pragma once

#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenAnimator.h"

namespace engine {

// One tween's clock and callbacks, shared by the manager and every handle. The manager
// drops it when it ends; handles may keep it, inert, for as long as they like.
class TweenCore {
public:
    // A null target makes a tween that lives until it ends; otherwise it dies, silently,
    // with its target.
    TweenCore(Object* target, std::unique_ptr<TweenAnimator> animator, float durationOrSpeed);

    void Advance(float dt);
    void Kill(bool complete);
    // Lets go of the callbacks and the animator (and whatever they hold) once out of the
    // manager: a callback that holds its own tween's handle would otherwise keep it forever.
    void Release();

    bool killed() const { return killed_; }
    bool alive() const { return !killed_ && (!bound_ || target_); }
    bool complete() const { return complete_; }
    bool Targets(const Object* object) const { return object && target_.get() == object; }

    // Settings, written through the handle.
    float delay = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool speedBased = false;
    bool relative = false;
    bool paused = false;
    Ease ease = kDefaultEase;
    float easeAmount = DefaultEaseAmount(kDefaultEase);
    std::function<void()> onStart, onUpdate, onComplete;
    std::function<void(int)> onWaypoint;

private:
    bool TargetAlive();
    bool Start();
    void ApplyAt(double progress);
    bool ReportWaypoints();
    bool Fire(const std::function<void()>& fn);
    void PlayOut();
    void Complete();
    bool Finite() const { return loops > 0; }

    Ref<Object> target_;
    bool bound_;
    std::unique_ptr<TweenAnimator> animator_;
    float durationOrSpeed_;
    float duration_ = 0;
    long bornFrame_;
    bool stepped_ = false;
    bool started_ = false;
    bool killed_ = false;
    bool complete_ = false;
    double waited_ = 0;
    double elapsed_ = 0;  // within the current loop
    long loop_ = 0;       // index of the current loop
    int lastWaypoint_ = -1;
};

}  // namespace engine
