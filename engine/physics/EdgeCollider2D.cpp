#include "engine/physics/EdgeCollider2D.h"

#include <nlohmann/json.hpp>

#include "engine/physics/FieldReader.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(EdgeCollider2D, "EdgeCollider2D")

void EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    ShapeChanged();
}

void EdgeCollider2D::BuildShape(ShapeBuilder& builder) const {
    std::vector<Vec2> shifted;
    shifted.reserve(points_.size());
    for (Vec2 p : points_) shifted.push_back(p + offset());
    builder.AddEdges(shifted);
}

void EdgeCollider2D::Read(const nlohmann::json& fields, TemplateContext&) {
    ReadCommon(fields, "EdgeCollider2D");
    FieldReader r(fields, "EdgeCollider2D");
    const auto* points = r.Find("points");
    if (!points) return;
    std::vector<Vec2> read;
    bool valid = points->is_array();
    for (const auto& p : valid ? *points : nlohmann::json::array()) {
        Vec2 v;
        if (!FieldReader::ToVec2(p, v)) {
            valid = false;
            break;
        }
        read.push_back(v);
    }
    if (valid)
        points_ = std::move(read);
    else
        r.Bad("points", "expected a list of [x, y]");
}

}  // namespace engine
