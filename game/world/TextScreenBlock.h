#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "game/world/ApplianceBlock.h"

// A screen that prints its lines one by one, pauses, clears and prints them again. A tap
// hides or shows the text; a crack puts the screen out for good; at 0 health it sparks and
// stays.
class TextScreenBlock : public ApplianceBlock {
public:
    static constexpr float kMinPause = 0.5f;
    static constexpr float kMaxPause = 0.9f;
    static constexpr float kLineSeconds = 0.15f;
    static constexpr float kMinReadSeconds = 3.5f;
    static constexpr float kMaxReadSeconds = 3.8f;

    bool isTurnOffScreen = false;

    void GetAllComponents() override;
    void OnEnable() override;
    void ClickOn() override;
    void OnCrackedEvent() override;
    void OnBrokenEvent() override;
    void TurnOffScreen();
    bool IsSwitchedOff() const override { return isTurnOffScreen; }
    void DescribeDetail(nlohmann::ordered_json& out) const override;

private:
    engine::Routine TextEffectAuto();

    engine::Ref<engine::GameObject> textOnScreenParent_;
    std::vector<engine::Ref<engine::GameObject>> textOnScreen_;
    engine::Ref<engine::ParticleSystem> electricEffect_;
};
