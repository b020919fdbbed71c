#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

class Object;
class TweenAnimator;
class TweenCore;

// Runs every tween once a frame with the game's frame delta. Tweens made while it runs (from
// tween callbacks) start at the next update; killing any tween from a callback is safe.
class TweenManager {
public:
    TweenManager() = default;
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    void Update(float dt);
    Tween Add(Object* target, std::unique_ptr<TweenAnimator> animator, float durationOrSpeed);
    // Every tween bound to exactly this object (not to its children or components); with
    // `complete`, each jumps to its end and calls its OnComplete. Returns how many.
    int KillAll(const Object* target, bool complete = false);
    // Tweens not yet ended.
    size_t ActiveCount() const;

private:
    std::vector<std::shared_ptr<TweenCore>> running_;
    std::vector<std::shared_ptr<TweenCore>> starting_;
};

}  // namespace engine
