#pragma once

#include "engine/core/Object.h"
#include "game/world/ApplianceBlock.h"

// A centrifugal furnace whose drum shudders when tapped, until the furnace cracks. At 0
// health it breaks up, throwing scrap from its casing.
class CentrifugalFurnaceNode : public ApplianceBlock {
public:
    static constexpr float kVibrateStrength = 0.16f;

    const char* TypeName() const override { return "CentrifugalFurnaceNode"; }

    bool isStopVibrate = false;

    void GetAllComponents() override;
    void InitBrokenParts() override { BlockBase::InitBrokenParts(); }
    void ClickOn() override;
    void OnCrackedEvent() override;
    void OnBrokenEvent() override;
    void StopVibrate();
    bool IsSwitchedOff() const override { return isStopVibrate; }
    void DescribeDetail(nlohmann::ordered_json& out) const override;

private:
    engine::Ref<engine::GameObject> vibrateAxis_;
};
