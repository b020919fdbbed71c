/*
 * Raises the vehicle's wheelActiveCount when a contact begins and lowers it when one ends, through
 * the parentScript link that the vehicle sets in its Awake.
 */
#include "game/people/Wheel.h"

#include "game/people/VehicleControl.h"

ENGINE_REGISTER_COMPONENT(Wheel, "Wheel")

void Wheel::OnCollisionEnter2D(const engine::Collision2D& collision) {
    CarPart::OnCollisionEnter2D(collision);
    // Asked after the base class has run, so a hinge marked broken by then is not counted.
    if (isJointBreak) return;
    if (VehicleControl* vehicle = parentScript.get()) ++vehicle->wheelActiveCount;
    isWheelActive = true;
}

void Wheel::OnCollisionExit2D(const engine::Collision2D&) {
    if (isJointBreak) return;
    if (VehicleControl* vehicle = parentScript.get()) --vehicle->wheelActiveCount;
    isWheelActive = false;
}

void Wheel::OnJointBreak2D(engine::Joint2D& joint) {
    CarPart::OnJointBreak2D(joint);
    // With isJointBreak set the exit handler returns early, so the count for a wheel still
    // touching is lowered here.
    if (!isWheelActive) return;
    if (VehicleControl* vehicle = parentScript.get()) --vehicle->wheelActiveCount;
    isWheelActive = false;
}
