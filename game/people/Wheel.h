#pragma once

#include "game/people/CarPart.h"

// A vehicle's wheel, on a hinge: while its hinge holds, it tells the vehicle how many things
// it touches, which decides whether the vehicle may drive.
class Wheel : public CarPart {
public:
    const char* TypeName() const override { return "Wheel"; }

    bool isWheelActive = false;

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnCollisionExit2D(const engine::Collision2D& collision) override;
    void OnJointBreak2D(engine::Joint2D& joint) override;
};
