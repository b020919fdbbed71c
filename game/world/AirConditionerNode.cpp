/*
 * Runs a display that a tap blanks or brings back with a freshly drawn number. GetAllComponents
 * finds the text and its cover by name, and ClickOn flips both. A crack or a break ends in
 * TurnOffScreen, after which isTurnOffScreen makes ClickOn return at once.
 */
#include "game/world/AirConditionerNode.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Random.h"
#include "engine/ui/Text.h"
#include "game/frame/HelperFuction.h"

ENGINE_REGISTER_COMPONENT(AirConditionerNode, "AirConditionerNode")

using engine::GameObject;

void AirConditionerNode::GetAllComponents() {
    ApplianceBlock::GetAllComponents();
    GameObject* self = gameObject();
    if (GameObject* canvas = HelperFuction::FindFirstChildWithName(self, "temperatureCanvas"))
        if (GameObject* text = HelperFuction::FindFirstChildWithName(canvas, "temperatureText"))
            temperatureText_ = text->GetComponent<engine::Text>();
    coverScreen_ = HelperFuction::FindFirstChildWithName(self, "coverScreen");
    ShowNewTemperature();
}

GameObject* AirConditionerNode::textObject() const {
    return temperatureText_ ? temperatureText_->gameObject() : nullptr;
}

void AirConditionerNode::ShowNewTemperature() {
    engine::Text* text = temperatureText_.get();
    if (!text) return;
    std::string degrees(1, '-');
    degrees += std::to_string(engine::Random::Range(kLowestDegrees, kHighestDegrees));
    text->SetText(std::move(degrees));
}

void AirConditionerNode::ClickOn() {
    if (isTurnOffScreen) return;
    Toggle(coverScreen_.get());
    Toggle(textObject());
    // Checked after the toggles, so only a tap that leaves the text in view draws a new number; a
    // draw of 5 reads "-5".
    if (IsShown(textObject())) ShowNewTemperature();
}

void AirConditionerNode::OnCrackedEvent() {
    TurnOffScreen();
}

// A block killed in one blow gets no crack event, so the display is put out here too. After an
// earlier crack SwitchOff returns false and nothing more is hidden.
void AirConditionerNode::OnBrokenEvent() {
    BlockBase::OnBrokenEvent();
    TurnOffScreen();
}

void AirConditionerNode::TurnOffScreen() {
    if (SwitchOff(isTurnOffScreen)) Show(textObject(), false);
}

void AirConditionerNode::DescribeDetail(nlohmann::ordered_json& out) const {
    out["screen"] = IsShown(textObject());
    out["text"] = temperatureText_ ? temperatureText_->text() : "";
}
