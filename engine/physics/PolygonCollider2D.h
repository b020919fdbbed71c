/*
 * Declares a collider made of a list of outlines, which subclass code turns into shapes through
 * BuildShape.
 */
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

// One or more closed outlines, concave allowed: each is split into convex pieces.
class PolygonCollider2D : public Collider2D {
public:
    const char* TypeName() const override { return "PolygonCollider2D"; }
    void Read(const nlohmann::json& fields, TemplateContext& ctx);

    const std::vector<std::vector<Vec2>>& paths() const { return paths_; }
    void SetPath(int index, std::vector<Vec2> points);
    // Replaces the first outline only; further paths stay as they are.
    void SetPoints(std::vector<Vec2> points) { SetPath(0, std::move(points)); }
    void SetPathCount(int count);

protected:
    void BuildShape(ShapeBuilder& builder) const override;

private:
    // Starts as a unit square centred on the local origin, wound counter-clockwise.
    std::vector<std::vector<Vec2>> paths_{
        {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}};
};

}  // namespace engine
