/*
 * Ties a block to its vehicle: a part that breaks damages the vehicle, a broken joint stops it,
 * and throws are held within the part's own limits.
 */
#include "game/people/CarPart.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/frame/GameConfig.h"
#include "game/people/VehicleControl.h"

using engine::Vec2;

ENGINE_REGISTER_COMPONENT(CarPart, "CarPart")

void CarPart::OnEnable() {
    BlockBase::OnEnable();
    // Vehicles stand still while a map is being edited.
    if (engine::Engine::Get().activeSceneName() == GameConfig::createMapSceneName)
        if (auto* body = rb2()) body->SetBodyType(engine::BodyType::Static);
}

void CarPart::Dead() {
    BlockBase::Dead();
    onDead.Raise();
}

void CarPart::ISetVelocity(Vec2 force) {
    // The lift is added before clamping: (30, 10) becomes 18 sideways and 20 cut to 15 up, while
    // (0, -40) becomes -30 cut to -20.
    Vec2 v{std::clamp(force.x, -kMaxThrowSideways, kMaxThrowSideways),
           std::clamp(force.y + kThrowLift, -kMaxThrowDown, kMaxThrowUp)};
    if (auto* body = rb2()) body->SetVelocity(v);
    // At speed 10 the spin is drawn between -2000 and 2000 and then clamped to 100 either way, so
    // nearly every throw spins at the limit.
    ISetAngularForce(v.Length() * engine::Random::Range(-kSpinPerSpeed, kSpinPerSpeed));
}

void CarPart::ISetAngularForce(float force) {
    if (auto* body = rb2()) body->SetAngularVelocity(std::clamp(force, -kMaxSpin, kMaxSpin));
}

void CarPart::OnBrokenEvent() {
    if (VehicleControl* vehicle = parentScript.get()) vehicle->GetDamage();
}

void CarPart::OnJointBreak2D(engine::Joint2D& joint) {
    BlockBase::OnJointBreak2D(joint);
    if (VehicleControl* vehicle = parentScript.get()) vehicle->StopMove();
}
