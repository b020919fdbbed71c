/*
 * Caches the lamp's glow child and shows or hides it on taps, cracks, breakage and vines; that
 * child's visibility is the on/off state reported as "lit".
 */
#include "game/world/LampBlock.h"

#include <nlohmann/json.hpp>

#include "game/frame/HelperFuction.h"

void LampBlock::GetAllComponents() {
    ApplianceBlock::GetAllComponents();
    lightT_ = HelperFuction::FindFirstChildWithName(gameObject(), LightName());
}

void LampBlock::ClickOn() {
    if (health_ <= 0) return;
    Toggle(lightT());
}

// The cracked look, where the class has one, and the light goes out.
void LampBlock::OnCrackedEvent() {
    BlockBase::OnCrackedEvent();
    Show(lightT(), false);
}

void LampBlock::OnBrokenEvent() {
    Show(lightT(), false);
}

void LampBlock::ICreateVines() {
    // Only vines reaching a lamp that holds none put it out; a later call leaves a relit lamp lit.
    if (!holdVines && IsPutOutByVines()) Show(lightT(), false);
    ApplianceBlock::ICreateVines();
}

void LampBlock::DescribeDetail(nlohmann::ordered_json& out) const {
    out["lit"] = IsShown(lightT());
}
