/*
 * Declares a circle collider, centred on the offset, that adds only a radius to Collider2D and
 * leaves the handling of bodies and fixtures to it.
 */
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    const char* TypeName() const override { return "CircleCollider2D"; }
    void Read(const nlohmann::json& fields, TemplateContext& ctx);

    float radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    void BuildShape(ShapeBuilder& builder) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
