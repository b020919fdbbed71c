/*
 * Shakes the vibrateAxis child on a tap until a crack or a break sets isStopVibrate, which blocks
 * further taps.
 */
#include "game/world/CentrifugalFurnaceNode.h"

#include <nlohmann/json.hpp>

#include "game/frame/HelperFuction.h"

ENGINE_REGISTER_COMPONENT(CentrifugalFurnaceNode, "CentrifugalFurnaceNode")

void CentrifugalFurnaceNode::GetAllComponents() {
    ApplianceBlock::GetAllComponents();
    vibrateAxis_ = HelperFuction::FindFirstChildWithName(gameObject(), "vibrateAxis");
}

void CentrifugalFurnaceNode::ClickOn() {
    if (!isStopVibrate) Vibrate(vibrateAxis_.get(), kVibrateStrength);
}

void CentrifugalFurnaceNode::OnCrackedEvent() {
    StopVibrate();
}

void CentrifugalFurnaceNode::OnBrokenEvent() {
    // Calls BlockBase directly, passing over ApplianceBlock, so the furnace breaks up as a plain
    // block does.
    BlockBase::OnBrokenEvent();
    StopVibrate();
}

void CentrifugalFurnaceNode::StopVibrate() {
    if (SwitchOff(isStopVibrate)) EndVibration();
}

void CentrifugalFurnaceNode::DescribeDetail(nlohmann::ordered_json& out) const {
    out["shaking"] = isVibrating();
}
