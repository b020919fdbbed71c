/*
 * Paces fire with two routines over two lists of objects. The spreading routine starts with the
 * manager and runs forever; the burning routine starts when the first object is added and ends
 * when the list runs empty. Both pick a random entry and drop it if its object is gone or
 * inactive.
 */
#include "game/world/BurningObjectManager.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "game/world/DataNature.h"
#include "game/world/ObjectBase.h"

using engine::Ref;

ENGINE_REGISTER_COMPONENT(BurningObjectManager, "BurningObjectManager")

namespace {

bool IsUsable(const ObjectBase* o) {
    return o && o->gameObject()->activeInHierarchy();
}

// Erases the first match only, so an object added twice stays listed once.
void RemoveOne(std::vector<Ref<ObjectBase>>& list, const ObjectBase* o) {
    auto it = std::find_if(list.begin(), list.end(), [o](const auto& r) { return r.get() == o; });
    if (it != list.end()) list.erase(it);
}

// The entry at `index` when it still holds `picked`, else wherever `picked` went meanwhile.
void RemovePicked(std::vector<Ref<ObjectBase>>& list, size_t index, const Ref<ObjectBase>& picked) {
    if (index < list.size() && list[index] == picked.get())
        list.erase(list.begin() + static_cast<long>(index));
    else
        RemoveOne(list, picked.get());
}

}  // namespace

void BurningObjectManager::InitOnStartFuction() {
    StartRoutine(FireSpearAuto());
}

void BurningObjectManager::AddObjectBurning(ObjectBase* objectBase) {
    objectsBurning_.emplace_back(objectBase);
    // Only the step from empty to one entry starts the routine; later additions just shorten its
    // wait.
    if (objectsBurning_.size() != 1) return;
    StopRoutine(burningRoutine_);
    burningRoutine_ = StartRoutine(BurningObjectAuto());
}

void BurningObjectManager::AddObjectSprearFire(ObjectBase* objectBase) {
    objectsSpearFire_.emplace_back(objectBase);
}

void BurningObjectManager::RemoveObjectBurning(ObjectBase* objectBase) {
    RemoveOne(objectsBurning_, objectBase);
    RemoveOne(objectsSpearFire_, objectBase);
    if (!objectsBurning_.empty()) return;
    StopRoutine(burningRoutine_);
    burningRoutine_ = {};
}

engine::Routine BurningObjectManager::FireSpearAuto() {
    for (;;) {
        co_await engine::WaitSeconds(delayFireSpearWail1);
        if (objectsSpearFire_.empty()) {
            co_await engine::WaitSeconds(delayFireSpearWail2);
            continue;
        }
        tempObjectSpearFireIndex = engine::Random::Range(0, int(objectsSpearFire_.size()));
        size_t i = static_cast<size_t>(tempObjectSpearFireIndex);
        // A copy of the reference, since the call below may change the list and move or remove
        // this entry.
        Ref<ObjectBase> picked = objectsSpearFire_[i];
        if (!IsUsable(picked.get())) {
            RemovePicked(objectsSpearFire_, i, picked);
            continue;
        }
        // A result below 1 ends the object's spreading only; it stays on the burning list.
        if (picked->ITryFireSpear() < 1) RemovePicked(objectsSpearFire_, i, picked);
    }
}

engine::Routine BurningObjectManager::BurningObjectAuto() {
    for (;;) {
        if (objectsBurning_.empty()) {
            co_await engine::WaitSeconds(delayFireSpearWail2);
            co_await engine::NextFrame();
            continue;
        }
        tempObjectBurningIndex = engine::Random::Range(0, int(objectsBurning_.size()));
        size_t i = static_cast<size_t>(tempObjectBurningIndex);
        Ref<ObjectBase> picked = objectsBurning_[i];
        if (IsUsable(picked.get()))
            picked->IDamageByFire(DataNature::fireDame);
        else
            RemovePicked(objectsBurning_, i, picked);
        // The last one gone: idle until the next ignition starts a new sequence.
        if (objectsBurning_.empty()) co_return;
        // The check above keeps the divisor from being zero. Six entries give 0.5 s between ticks;
        // with 300 the wait is 0.01 s, but the extra frame still limits it to one tick a frame.
        co_await engine::WaitSeconds(timeDelayBurning / float(objectsBurning_.size()));
        co_await engine::NextFrame();
    }
}
