/*
 * Keeps two lists for one template: members_ records the copies it made, inactive_ stacks those
 * waiting. HandOut pops a usable parked copy, with its starting values restored, or builds a new
 * one. Park only pushes, so the caller deactivates the copy first.
 */
#include "game/frame/Pool.h"

#include <algorithm>

#include "engine/resources/Instantiate.h"
#include "game/frame/PoolMember.h"

using engine::GameObject;

GameObject* Pool::CreateCopy() {
    GameObject* copy = engine::Instantiate(poolPattern_);
    if (!copy) return nullptr;
    auto* member = copy->AddComponent<PoolMember>();
    member->myPool = this;
    copy->SetActive(false);
    // Taken before the caller can reparent or alter the copy, so later restores lead back to this
    // state.
    member->startingValues = StartingValues::Take(*copy);
    std::erase_if(members_, [](const engine::Ref<GameObject>& m) { return !m; });
    members_.emplace_back(copy);
    return copy;
}

void Pool::Park(GameObject* copy) {
    inactive_.emplace_back(copy);
}

GameObject* Pool::TakeParked() {
    while (!inactive_.empty()) {
        GameObject* copy = inactive_.back().get();
        inactive_.pop_back();
        if (!copy || copy->destroyQueued()) continue;
        if (auto* member = copy->GetComponent<PoolMember>()) member->startingValues.Restore();
        return copy;
    }
    return nullptr;
}

GameObject* Pool::HandOut() {
    GameObject* copy = TakeParked();
    if (!copy) copy = CreateCopy();
    if (copy) ++handedOut_;
    return copy;
}

int Pool::ParkedCount() const {
    return static_cast<int>(std::count_if(inactive_.begin(), inactive_.end(),
                                          [](const auto& c) { return c && !c->destroyQueued(); }));
}

int Pool::InUseCount() const {
    int alive = static_cast<int>(std::count_if(
        members_.begin(), members_.end(), [](const auto& m) { return m && !m->destroyQueued(); }));
    // A forced despawn can stack one copy twice: 1 alive minus 2 parked would give -1, so the
    // count stops at 0.
    return std::max(0, alive - ParkedCount());
}
