#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/physics/Effector2D.h"

namespace engine {

class TemplateContext;

// Pushes everything inside it the same way: along an angle in the object's frame, or in the
// world's with useGlobalAngle.
class AreaEffector2D : public Effector2D {
public:
    const char* TypeName() const override { return "AreaEffector2D"; }
    void Read(const nlohmann::json& fields, TemplateContext& ctx);

    float forceAngle() const { return forceAngle_; }
    void SetForceAngle(float degrees) { forceAngle_ = degrees; }
    bool useGlobalAngle() const { return useGlobalAngle_; }
    void SetUseGlobalAngle(bool value) { useGlobalAngle_ = value; }

protected:
    Vec2 ForceOn(Collider2D& field, Vec2 target) override;

private:
    float forceAngle_ = 0;
    bool useGlobalAngle_ = false;
};

}  // namespace engine
