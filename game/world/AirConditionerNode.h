#pragma once

#include "engine/core/Object.h"
#include "game/world/ApplianceBlock.h"

namespace engine {
class Text;
}

// A wall air conditioner whose display shows a temperature below zero. A tap covers the
// display or uncovers it with a new number; a crack puts the number out for good, and at 0
// health the unit breaks up like any block.
class AirConditionerNode : public ApplianceBlock {
public:
    // The display's number is drawn from this range, the upper end excluded.
    static constexpr int kLowestDegrees = 5;
    static constexpr int kHighestDegrees = 119;

    const char* TypeName() const override { return "AirConditionerNode"; }

    bool isTurnOffScreen = false;

    void GetAllComponents() override;
    void ClickOn() override;
    void OnCrackedEvent() override;
    void OnBrokenEvent() override;
    void TurnOffScreen();
    bool IsSwitchedOff() const override { return isTurnOffScreen; }
    void DescribeDetail(nlohmann::ordered_json& out) const override;

private:
    void ShowNewTemperature();
    engine::GameObject* textObject() const;

    engine::Ref<engine::Text> temperatureText_;
    engine::Ref<engine::GameObject> coverScreen_;
};
