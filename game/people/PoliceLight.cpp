/*
 * Lights the direct children of this object in turn through an endless routine. Awake collects
 * them before OnEnable starts that routine, and the holding part's onDead callback leads to
 * StopLight, which ends it. isStopLight then stays set, so a later OnEnable starts nothing.
 */
#include "game/people/PoliceLight.h"

#include "engine/core/GameObject.h"
#include "game/people/CarPart.h"

using engine::GameObject;

ENGINE_REGISTER_COMPONENT(PoliceLight, "PoliceLight")

void PoliceLight::Awake() {
    GameObject* self = gameObject();
    for (size_t i = 0; i < self->childCount(); ++i) lightList_.emplace_back(self->GetChild(i));
    HideLamps();
    if (GameObject* holder = self->parent()) carPartHoldLight_ = holder->GetComponent<CarPart>();
    if (CarPart* part = carPartHoldLight_.get())
        onDeadToken_ = part->onDead.Add([this] { StopLight(); });
}

// Deactivation stops the blinking; a bar switched on again blinks again, until it is stopped.
void PoliceLight::OnEnable() {
    if (!isStopLight) blinking_ = StartRoutine(TurnOnOffLight());
}

void PoliceLight::OnDestroy() {
    // The callback captures this, so it has to come off the part before the light bar is gone.
    if (CarPart* part = carPartHoldLight_.get()) part->onDead.Remove(onDeadToken_);
}

engine::Routine PoliceLight::TurnOnOffLight() {
    size_t n = lightList_.size();
    if (n == 0) co_return;
    // Starting at 1, three lamps light in the order 1, 2, 0: after half a second lamp 1 goes on
    // and lamp 0 off, at one second lamp 2 replaces lamp 1, and the modulo wraps back to lamp 0.
    for (size_t i = 1;; ++i) {
        co_await engine::WaitSeconds(kBlinkSeconds);
        if (GameObject* on = lightList_[i % n].get()) on->SetActive(true);
        if (GameObject* off = lightList_[(i - 1) % n].get()) off->SetActive(false);
    }
}

void PoliceLight::StopLight() {
    if (isStopLight) return;
    isStopLight = true;
    StopRoutine(blinking_);
    HideLamps();
    if (CarPart* part = carPartHoldLight_.get()) part->onDead.Remove(onDeadToken_);
}

void PoliceLight::HideLamps() {
    for (const auto& lamp : lightList_)
        if (lamp) lamp->SetActive(false);
}

int PoliceLight::LampsOn() const {
    int on = 0;
    for (const auto& lamp : lightList_) on += lamp && lamp->activeSelf();
    return on;
}
