#pragma once

#include "engine/core/Math.h"

// Something blasts, guns and force fields can push. Without a body each push does nothing.
class IHaveMass {
public:
    virtual ~IHaveMass() = default;
    // A force on the body for the coming physics step.
    virtual void IAddVelocityForce(engine::Vec2 force) = 0;
    // Replaces the body's velocity.
    virtual void ISetVelocity(engine::Vec2 force) = 0;
    // Replaces the body's angular velocity, in degrees per second.
    virtual void ISetAngularForce(float force) = 0;
};
