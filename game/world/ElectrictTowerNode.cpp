/*
 * Runs the tower's lamps in an endless round and puts them out when the tower cracks, breaks or is
 * overgrown. GetAllComponents collects the lamps, which the routine started by OnEnable then
 * lights in turn. The crack, break and vine handlers all go through TurnOffButtons; while
 * isTurnOffButtons is set, taps are ignored and enabling the tower starts no new round.
 */
#include "game/world/ElectrictTowerNode.h"

#include <nlohmann/json.hpp>

#include "game/frame/HelperFuction.h"

ENGINE_REGISTER_COMPONENT(ElectrictTowerNode, "ElectrictTowerNode")

void ElectrictTowerNode::GetAllComponents() {
    ApplianceBlock::GetAllComponents();
    lightParent_ = HelperFuction::FindFirstChildWithName(gameObject(), "lightParent");
    lightT_ = ChildrenOf(lightParent_.get());
}

void ElectrictTowerNode::OnEnable() {
    ApplianceBlock::OnEnable();
    if (!isTurnOffButtons) StartRoutine(LightAuto());
}

// One lamp is lit at a time: three lamps make a round of 3 × 0.45 + 0.5 = 1.85 seconds. Without
// lamps, the pause at the end is what keeps the endless loop from spinning.
engine::Routine ElectrictTowerNode::LightAuto() {
    co_await engine::WaitSeconds(kFirstDelay);
    for (;;) {
        for (size_t i = 0; i < lightT_.size(); ++i) {
            if (i > 0) Show(lightT_[i - 1].get(), false);
            Show(lightT_[i].get(), true);
            co_await engine::WaitSeconds(kLampSeconds);
        }
        if (!lightT_.empty()) Show(lightT_.back().get(), false);
        co_await engine::WaitSeconds(kRoundPause);
    }
}

void ElectrictTowerNode::ClickOn() {
    // A tap toggles the lamps' parent, not the lamps, so the round goes on underneath while they
    // are hidden.
    if (!isTurnOffButtons) Toggle(lightParent_.get());
}

void ElectrictTowerNode::OnCrackedEvent() {
    TurnOffButtons();
}

void ElectrictTowerNode::OnBrokenEvent() {
    // Calls BlockBase directly, so any break behaviour of ApplianceBlock is bypassed.
    BlockBase::OnBrokenEvent();
    TurnOffButtons();
}

void ElectrictTowerNode::ICreateVines() {
    if (!holdVines) TurnOffButtons();
    ApplianceBlock::ICreateVines();
}

void ElectrictTowerNode::TurnOffButtons() {
    if (SwitchOff(isTurnOffButtons)) ShowAll(lightT_, false);
}

void ElectrictTowerNode::DescribeDetail(nlohmann::ordered_json& out) const {
    out["shown"] = IsShown(lightParent_.get());
    out["lampsLit"] = CountShown(lightT_);
}
