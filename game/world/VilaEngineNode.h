#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "game/world/ApplianceBlock.h"

// A villa's engine: a row of yellow lamps lights up, then a row of green ones, over and over,
// and a tap makes its drum shudder. Damage stops it for good; it stays where it stands.
class VilaEngineNode : public ApplianceBlock {
public:
    static constexpr float kVibrateStrength = 0.14f;
    static constexpr float kLampSeconds = 0.12f;
    static constexpr float kBetweenRows = 0.25f;
    static constexpr float kRoundPause = 2;

    const char* TypeName() const override { return "VilaEngineNode"; }

    bool isStopProcess = false;

    void GetAllComponents() override;
    void InitBrokenParts() override { BlockBase::InitBrokenParts(); }
    void OnEnable() override;
    void ClickOn() override;
    void OnCrackedEvent() override;
    void OnBrokenEvent() override;
    void StopProcess();
    bool IsSwitchedOff() const override { return isStopProcess; }
    void DescribeDetail(nlohmann::ordered_json& out) const override;

private:
    engine::Routine LightsAuto();

    engine::Ref<engine::GameObject> vibrateAxis_;
    engine::Ref<engine::GameObject> yellowLightsParent_;
    std::vector<engine::Ref<engine::GameObject>> yellowLights_;
    engine::Ref<engine::GameObject> greenLightsParent_;
    std::vector<engine::Ref<engine::GameObject>> greenLights_;
};
