#pragma once

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "game/world/ApplianceBlock.h"

// A wall dashboard whose red and green lamps take turns, ten seconds each. A tap swaps them
// and the turn starts over from there; a crack puts both out for good.
class WallDashboardNode : public ApplianceBlock {
public:
    static constexpr float kTurnSeconds = 10;

    const char* TypeName() const override { return "WallDashboardNode"; }

    bool isTurnOffButtons = false;

    void GetAllComponents() override;
    void OnEnable() override;
    void ClickOn() override;
    void OnCrackedEvent() override;
    void OnBrokenEvent() override;
    void TurnOffButtons();
    bool IsSwitchedOff() const override { return isTurnOffButtons; }
    void DescribeDetail(nlohmann::ordered_json& out) const override;

private:
    // With `_delay1Turn` the lamps as they are now keep their turn first.
    engine::Routine ChangerLightButtonAuto(bool _delay1Turn);

    engine::Ref<engine::GameObject> redLight_;
    engine::Ref<engine::GameObject> greenLight_;
    engine::RoutineHandle blink_;
};
