/*
 * Stores the outlines of a polygon collider and hands each one, shifted by the collider's offset,
 * to the shape builder. The path setters end in ShapeChanged so that the edit reaches the built
 * shape.
 */
#include "engine/physics/PolygonCollider2D.h"

#include <nlohmann/json.hpp>

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/FieldReader.h"

namespace engine {
ENGINE_REGISTER_COMPONENT(PolygonCollider2D, "PolygonCollider2D")

void PolygonCollider2D::SetPath(int index, std::vector<Vec2> points) {
    if (index < 0) return;
    // Indices skipped over become empty paths: setting index 3 when one path exists leaves 1 and 2
    // empty.
    if (static_cast<size_t>(index) >= paths_.size()) paths_.resize(index + 1);
    paths_[index] = std::move(points);
    ShapeChanged();
}

void PolygonCollider2D::SetPathCount(int count) {
    paths_.resize(std::max(count, 0));
    ShapeChanged();
}

void PolygonCollider2D::BuildShape(ShapeBuilder& builder) const {
    for (const auto& path : paths_) {
        std::vector<Vec2> shifted;
        shifted.reserve(path.size());
        for (Vec2 p : path) shifted.push_back(p + offset());
        builder.AddPolygon(shifted);
    }
}

void PolygonCollider2D::Read(const nlohmann::json& fields, TemplateContext& ctx) {
    const FieldReader r(fields, ctx);
    ReadCommon(r);
    std::vector<Vec2> points;
    if (r.Read("points", points)) paths_ = {std::move(points)};
    std::vector<std::vector<Vec2>> paths;
    // Read after "points", so a non-empty "paths" wins when both are given.
    if (r.Read("paths", paths) && !paths.empty()) paths_ = std::move(paths);
}

}  // namespace engine
