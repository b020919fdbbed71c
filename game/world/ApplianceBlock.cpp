/*
 * Gives appliances their shared tools: a one-way off switch, a shake, and helpers that show, flip
 * and count parts. The helpers skip a null part, so callers need no checks for a missing detail.
 * One tween, vibrate_, holds the shake, so a block shakes one axis at a time.
 */
#include "game/world/ApplianceBlock.h"

#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "game/shell/GameManager.h"

using engine::GameObject;

// The flag belongs to the caller. A second call returns false before StopAllRoutines, so it stops
// nothing that was started since.
bool ApplianceBlock::SwitchOff(bool& flag) {
    if (flag) return false;
    flag = true;
    StopAllRoutines();
    return true;
}

void ApplianceBlock::Vibrate(GameObject* axis, float strength) {
    if (!axis) return;
    vibrate_.Kill(true);
    vibrate_ = engine::Tweens::ShakePosition(axis, {strength, 0, 0}, kVibrateSeconds, kVibrato,
                                             kVibrateRandomness, false, false)
                   .SetEase(engine::Ease::InSine);
}

void ApplianceBlock::EndVibration() {
    vibrate_.Kill(true);
}

void ApplianceBlock::Show(GameObject* part, bool shown) {
    if (part) part->SetActive(shown);
}

void ApplianceBlock::Toggle(GameObject* part) {
    if (part) part->SetActive(!part->activeSelf());
}

// Toggle flips only the part's own switch, so a part switched on beneath an inactive parent still
// counts as not shown.
bool ApplianceBlock::IsShown(const GameObject* part) {
    return part && part->activeInHierarchy();
}

std::vector<engine::Ref<GameObject>> ApplianceBlock::ChildrenOf(GameObject* parent) {
    std::vector<engine::Ref<GameObject>> children;
    if (parent)
        for (size_t i = 0; i < parent->childCount(); ++i)
            children.emplace_back(parent->GetChild(i));
    return children;
}

void ApplianceBlock::ShowAll(const std::vector<engine::Ref<GameObject>>& parts, bool shown) {
    for (const auto& part : parts) Show(part.get(), shown);
}

int ApplianceBlock::CountShown(const std::vector<engine::Ref<GameObject>>& parts) {
    int n = 0;
    for (const auto& part : parts) n += IsShown(part.get());
    return n;
}

void ApplianceBlock::PlaySparks(engine::ParticleSystem* sparks) {
    if (sparks && GameManager::effectIsOn()) sparks->Play();
}
