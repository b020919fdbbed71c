#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/physics/Joint2D.h"

class b2RevoluteJoint;

namespace engine {

// Degrees, relative to the pose at which the joint was made.
struct JointAngleLimits2D {
    float min = 0;
    float max = 0;
};

struct JointMotor2D {
    float motorSpeed = 0;  // degrees per second
    float maxMotorTorque = 10000;
};

// Lets the body turn about the anchor relative to the connected body, within optional limits
// and with an optional motor.
class HingeJoint2D : public Joint2D {
public:
    const char* TypeName() const override { return "HingeJoint2D"; }
    void Read(const nlohmann::json& fields, TemplateContext& ctx);

    bool useLimits() const { return useLimits_; }
    void SetUseLimits(bool value);
    // Limits may come in either order (a flip negates them); they are sorted for Box2D.
    JointAngleLimits2D limits() const { return limits_; }
    void SetLimits(JointAngleLimits2D limits);
    bool useMotor() const { return useMotor_; }
    void SetUseMotor(bool value);
    JointMotor2D motor() const { return motor_; }
    void SetMotor(JointMotor2D motor);
    // Degrees and degrees per second; zero while the joint is not made.
    float jointAngle() const;
    float jointSpeed() const;

protected:
    b2Joint* Make(b2World& world, b2Body* connected, b2Body* own, Vec2 ownAnchor,
                  Vec2 connectedAnchor) override;

private:
    void Configure(b2RevoluteJoint* joint) const;
    float LowerRadians() const;
    float UpperRadians() const;
    void ApplySettings();
    bool useLimits_ = false;
    JointAngleLimits2D limits_;
    bool useMotor_ = false;
    JointMotor2D motor_;
};

}  // namespace engine
