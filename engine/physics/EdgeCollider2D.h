#pragma once

#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

// An open line of segments, solid from both sides: ground outlines and limits.
class EdgeCollider2D : public Collider2D {
public:
    const char* TypeName() const override { return "EdgeCollider2D"; }
    void Read(const nlohmann::json& fields, TemplateContext& ctx);

    const std::vector<Vec2>& points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);

protected:
    void BuildShape(ShapeBuilder& builder) const override;

private:
    std::vector<Vec2> points_{{-0.5f, 0}, {0.5f, 0}};
};

}  // namespace engine
