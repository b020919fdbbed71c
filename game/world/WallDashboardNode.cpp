#include "game/world/WallDashboardNode.h"

#include <nlohmann/json.hpp>

#include "game/frame/HelperFuction.h"

ENGINE_REGISTER_COMPONENT(WallDashboardNode, "WallDashboardNode")

void WallDashboardNode::GetAllComponents() {
    ApplianceBlock::GetAllComponents();
    redLight_ = HelperFuction::FindFirstChildWithName(gameObject(), "redLight");
    greenLight_ = HelperFuction::FindFirstChildWithName(gameObject(), "greenLight");
}

void WallDashboardNode::OnEnable() {
    ApplianceBlock::OnEnable();
    if (!isTurnOffButtons) blink_ = StartRoutine(ChangerLightButtonAuto(false));
}

engine::Routine WallDashboardNode::ChangerLightButtonAuto(bool _delay1Turn) {
    if (_delay1Turn) co_await engine::WaitSeconds(kTurnSeconds);
    for (;;) {
        Show(redLight_.get(), true);
        Show(greenLight_.get(), false);
        co_await engine::WaitSeconds(kTurnSeconds);
        Show(redLight_.get(), false);
        Show(greenLight_.get(), true);
        co_await engine::WaitSeconds(kTurnSeconds);
    }
}

// A dashboard turned green keeps green for a full turn before red comes back; one turned red
// starts its red turn at once.
void WallDashboardNode::ClickOn() {
    if (isTurnOffButtons) return;
    StopRoutine(blink_);
    Toggle(redLight_.get());
    Toggle(greenLight_.get());
    blink_ = StartRoutine(ChangerLightButtonAuto(!IsShown(redLight_.get())));
}

void WallDashboardNode::OnCrackedEvent() {
    TurnOffButtons();
}

// Dead, it shows nothing, even when one blow took all its health at once.
void WallDashboardNode::OnBrokenEvent() {
    TurnOffButtons();
}

void WallDashboardNode::TurnOffButtons() {
    if (!SwitchOff(isTurnOffButtons)) return;
    Show(redLight_.get(), false);
    Show(greenLight_.get(), false);
}

void WallDashboardNode::DescribeDetail(nlohmann::ordered_json& out) const {
    out["red"] = IsShown(redLight_.get());
    out["green"] = IsShown(greenLight_.get());
}
