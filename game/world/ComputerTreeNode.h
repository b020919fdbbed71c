#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "game/world/ApplianceBlock.h"

// A computer cabinet: a row of button lights chasing each other and an engine bar pumping
// up and down. A tap hides or shows both; a crack stops them for good; at 0 health it
// sparks and stays.
class ComputerTreeNode : public ApplianceBlock {
public:
    static constexpr float kButtonSeconds = 0.13f;
    static constexpr float kBarLocalY = -1.0986f;
    static constexpr float kBarScaleY = 0.6207747f;
    static constexpr float kBarSeconds = 1.3f;
    static constexpr float kBarMaxDelay = 0.7f;

    const char* TypeName() const override { return "ComputerTreeNode"; }

    bool isStopButtons = false;

    void GetAllComponents() override;
    void OnEnable() override;
    void OnDisable() override;
    void ClickOn() override;
    void OnCrackedEvent() override;
    void OnBrokenEvent() override;
    void StopButtons();
    bool IsSwitchedOff() const override { return isStopButtons; }
    void DescribeDetail(nlohmann::ordered_json& out) const override;

private:
    engine::Routine ButtonLightAuto();
    void PumpEngineBar();
    void RestEngineBar();

    engine::Ref<engine::GameObject> buttonParent_;
    std::vector<engine::Ref<engine::GameObject>> buttons_;
    engine::Ref<engine::GameObject> engineBar_;
    engine::Ref<engine::ParticleSystem> electricEffect_;
    engine::Vec3 barRestPosition_;
    engine::Vec3 barRestScale_{1, 1, 1};
};
