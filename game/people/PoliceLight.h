#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/routine/Routine.h"
#include "game/frame/CallbackList.h"

class CarPart;

// A police car's light bar: its lamps light one after another until the part that holds
// the bar dies.
class PoliceLight : public engine::Behaviour {
public:
    static constexpr float kBlinkSeconds = 0.5f;

    const char* TypeName() const override { return "PoliceLight"; }
    void Read(const engine::Json&, engine::TemplateContext&) {}

    bool isStopLight = false;

    const std::vector<engine::Ref<engine::GameObject>>& lightList() const { return lightList_; }
    CarPart* carPartHoldLight() const { return carPartHoldLight_.get(); }
    // Lamps lit right now.
    int LampsOn() const;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    engine::Routine TurnOnOffLight();
    void StopLight();

private:
    void HideLamps();

    std::vector<engine::Ref<engine::GameObject>> lightList_;
    engine::Ref<CarPart> carPartHoldLight_;
    CallbackList::Token onDeadToken_ = 0;
    engine::RoutineHandle blinking_;
};
