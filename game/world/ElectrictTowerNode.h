#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "game/world/ApplianceBlock.h"

// An electric tower whose lamps light one after another. A tap hides or shows them; a crack
// or vines put them out for good; at 0 health the tower breaks up like any block.
class ElectrictTowerNode : public ApplianceBlock {
public:
    static constexpr float kFirstDelay = 1.5f;
    static constexpr float kLampSeconds = 0.45f;
    static constexpr float kRoundPause = 0.5f;

    const char* TypeName() const override { return "ElectrictTowerNode"; }

    bool isTurnOffButtons = false;

    void GetAllComponents() override;
    void OnEnable() override;
    void ClickOn() override;
    void OnCrackedEvent() override;
    void OnBrokenEvent() override;
    void ICreateVines() override;
    void TurnOffButtons();
    bool IsSwitchedOff() const override { return isTurnOffButtons; }
    void DescribeDetail(nlohmann::ordered_json& out) const override;

private:
    engine::Routine LightAuto();

    engine::Ref<engine::GameObject> lightParent_;
    std::vector<engine::Ref<engine::GameObject>> lightT_;
};
