#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Rigidbody2D;
class TemplateContext;

// Pushes its object's body before every step until changed: a world force, a force in the
// body's own frame and a torque.
class ConstantForce2D : public Component {
public:
    const char* TypeName() const override { return "ConstantForce2D"; }
    void Read(const nlohmann::json& fields, TemplateContext& ctx);

    Vec2 force() const { return force_; }
    void SetForce(Vec2 force) { force_ = force; }
    Vec2 relativeForce() const { return relativeForce_; }
    void SetRelativeForce(Vec2 force) { relativeForce_ = force; }
    float torque() const { return torque_; }
    void SetTorque(float torque) { torque_ = torque; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    void Apply();

    Vec2 force_;
    Vec2 relativeForce_;
    float torque_ = 0;
    Ref<Rigidbody2D> body_;
    int worldSlot_ = -1;
};

}  // namespace engine
