#pragma once

#include "engine/core/Object.h"
#include "game/frame/CallbackList.h"
#include "game/world/BlockBase.h"

class VehicleControl;

// One block of a vehicle: body, door, wheel, engine, tank, roof light. It never shows
// cracks; when it breaks it stays in place, leaves no debris and breaks its whole vehicle.
// Blasts throw it less hard than a loose block and always lift it.
class CarPart : public BlockBase {
public:
    static constexpr float kMaxThrowSideways = 18;
    static constexpr float kMaxThrowUp = 15;
    static constexpr float kMaxThrowDown = 20;
    static constexpr float kThrowLift = 10;
    static constexpr float kMaxSpin = 100;
    static constexpr float kSpinPerSpeed = 200;

    const char* TypeName() const override { return "CarPart"; }

    // Set by the vehicle when it is created.
    engine::Ref<VehicleControl> parentScript;
    // Run when the part dies.
    CallbackList onDead;

    void OnEnable() override;
    void Dead() override;
    void ISetVelocity(engine::Vec2 force) override;
    void ISetAngularForce(float force) override;
    void InitCrackSprite() override {}
    void CheckCrackBlock() override {}
    void OnCrackedEvent() override {}
    void OnBrokenEvent() override;
    void OnJointBreak2D(engine::Joint2D& joint) override;
};
