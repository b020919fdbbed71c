#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/tween/TweenCore.h"

namespace engine {

TweenManager::~TweenManager() {
    for (auto& t : running_) t->Release();
    for (auto& t : starting_) t->Release();
}

Tween TweenManager::Add(Object* target, std::unique_ptr<TweenAnimator> animator,
                        float durationOrSpeed) {
    auto core = std::make_shared<TweenCore>(target, std::move(animator), durationOrSpeed);
    starting_.push_back(core);
    return Tween(core);
}

void TweenManager::Update(float dt) {
    for (auto& t : starting_) running_.push_back(std::move(t));
    starting_.clear();
    // Only the tweens present now run; callbacks add to starting_, never to running_.
    const size_t count = running_.size();
    for (size_t i = 0; i < count; ++i) running_[i]->Advance(dt);
    // Ended ones go, the rest keep their order: of two tweens on one value the later wins.
    std::erase_if(running_, [](const auto& t) {
        if (t->killed()) t->Release();
        return t->killed();
    });
}

int TweenManager::KillAll(const Object* target, bool complete) {
    std::vector<std::shared_ptr<TweenCore>> hit;
    for (const auto* list : {&running_, &starting_})
        for (const auto& t : *list)
            if (!t->killed() && t->Targets(target)) hit.push_back(t);
    for (auto& t : hit) t->Kill(complete);
    return static_cast<int>(hit.size());
}

size_t TweenManager::ActiveCount() const {
    size_t n = 0;
    for (const auto* list : {&running_, &starting_})
        n += std::count_if(list->begin(), list->end(), [](const auto& t) { return t->alive(); });
    return n;
}

}  // namespace engine
