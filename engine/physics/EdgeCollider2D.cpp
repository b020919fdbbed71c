/*
 * Stores the points of an open line and gives them to the ShapeBuilder as edges.
 */
#include "engine/physics/EdgeCollider2D.h"

#include <nlohmann/json.hpp>

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/FieldReader.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(EdgeCollider2D, "EdgeCollider2D")

void EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    // Comes after the assignment so that the new points are the ones in place.
    ShapeChanged();
}

void EdgeCollider2D::BuildShape(ShapeBuilder& builder) const {
    std::vector<Vec2> shifted;
    shifted.reserve(points_.size());
    // Shifted in a copy, so points() stays free of the offset.
    for (Vec2 p : points_) shifted.push_back(p + offset());
    builder.AddEdges(shifted);
}

void EdgeCollider2D::Read(const nlohmann::json& fields, TemplateContext& ctx) {
    const FieldReader r(fields, ctx);
    ReadCommon(r);
    r.Read("points", points_);
}

}  // namespace engine
