#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/physics/Effector2D.h"

namespace engine {

class TemplateContext;

enum class EffectorForceMode { Constant, InverseLinear, InverseSquared };

// Pushes away from its source point (a negative magnitude pulls towards it), weakening with
// distance in the chosen mode.
class PointEffector2D : public Effector2D {
public:
    const char* TypeName() const override { return "PointEffector2D"; }
    void Read(const nlohmann::json& fields, TemplateContext& ctx);

    float distanceScale() const { return distanceScale_; }
    void SetDistanceScale(float value) { distanceScale_ = value; }
    EffectorForceMode forceMode() const { return forceMode_; }
    void SetForceMode(EffectorForceMode mode) { forceMode_ = mode; }
    // The field's own collider centre or its object's position.
    EffectorSelection forceSource() const { return forceSource_; }
    void SetForceSource(EffectorSelection source) { forceSource_ = source; }

protected:
    Vec2 ForceOn(Collider2D& field, Vec2 target) override;

private:
    float distanceScale_ = 1;
    EffectorForceMode forceMode_ = EffectorForceMode::Constant;
    EffectorSelection forceSource_ = EffectorSelection::Rigidbody;
};

}  // namespace engine
