/*
 * Runs two rows of lamps from one endless routine and shakes the drum on a tap. The lamps and the
 * drum are looked up by child name in GetAllComponents, and the routine walks the lists built
 * there. Cracking and breaking both end in StopProcess, whose flag also keeps taps and later
 * enabling from starting anything again.
 */
#include "game/world/VilaEngineNode.h"

#include <nlohmann/json.hpp>

#include "game/frame/HelperFuction.h"

ENGINE_REGISTER_COMPONENT(VilaEngineNode, "VilaEngineNode")

using engine::GameObject;

void VilaEngineNode::GetAllComponents() {
    ApplianceBlock::GetAllComponents();
    GameObject* self = gameObject();
    vibrateAxis_ = HelperFuction::FindFirstChildWithName(self, "vibrateAxis");
    yellowLightsParent_ = HelperFuction::FindFirstChildWithName(self, "yellowLightsParent");
    yellowLights_ = ChildrenOf(yellowLightsParent_.get());
    greenLightsParent_ = HelperFuction::FindFirstChildWithName(self, "greenLightsParent");
    greenLights_ = ChildrenOf(greenLightsParent_.get());
}

// Deactivation ends the lamps' sequence, so it starts again each time the engine comes back.
void VilaEngineNode::OnEnable() {
    ApplianceBlock::OnEnable();
    if (!isStopProcess) StartRoutine(LightsAuto());
}

// The wait comes before each lamp but the first, so a row of 4 takes 3 * 0.12 = 0.36 seconds. The
// waits after the rows run even when both are empty, so the endless loop still yields.
engine::Routine VilaEngineNode::LightsAuto() {
    for (;;) {
        ShowAll(yellowLights_, false);
        ShowAll(greenLights_, false);
        for (size_t i = 0; i < yellowLights_.size(); ++i) {
            if (i > 0) co_await engine::WaitSeconds(kLampSeconds);
            Show(yellowLights_[i].get(), true);
        }
        co_await engine::WaitSeconds(kBetweenRows);
        for (size_t i = 0; i < greenLights_.size(); ++i) {
            if (i > 0) co_await engine::WaitSeconds(kLampSeconds);
            Show(greenLights_[i].get(), true);
        }
        co_await engine::WaitSeconds(kRoundPause);
    }
}

void VilaEngineNode::ClickOn() {
    if (!isStopProcess) Vibrate(vibrateAxis_.get(), kVibrateStrength);
}

void VilaEngineNode::OnCrackedEvent() {
    StopProcess();
}

void VilaEngineNode::OnBrokenEvent() {
    StopProcess();
}

void VilaEngineNode::StopProcess() {
    // A block can crack first and break later, so this may be called twice; the flag decides
    // whether there is anything left to stop.
    if (!SwitchOff(isStopProcess)) return;
    EndVibration();
    ShowAll(yellowLights_, false);
    ShowAll(greenLights_, false);
}

void VilaEngineNode::DescribeDetail(nlohmann::ordered_json& out) const {
    out["shaking"] = isVibrating();
    out["lampsLit"] = CountShown(yellowLights_) + CountShown(greenLights_);
}
