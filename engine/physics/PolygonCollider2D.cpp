#include "engine/physics/PolygonCollider2D.h"

#include <nlohmann/json.hpp>

#include "engine/physics/FieldReader.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {
namespace {

bool ReadPath(const nlohmann::json& j, std::vector<Vec2>& out) {
    if (!j.is_array()) return false;
    std::vector<Vec2> points;
    for (const auto& p : j) {
        Vec2 v;
        if (!FieldReader::ToVec2(p, v)) return false;
        points.push_back(v);
    }
    out = std::move(points);
    return true;
}

}  // namespace

ENGINE_REGISTER_COMPONENT(PolygonCollider2D, "PolygonCollider2D")

void PolygonCollider2D::SetPath(int index, std::vector<Vec2> points) {
    if (index < 0) return;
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

void PolygonCollider2D::Read(const nlohmann::json& fields, TemplateContext&) {
    ReadCommon(fields, "PolygonCollider2D");
    FieldReader r(fields, "PolygonCollider2D");
    if (const auto* points = r.Find("points")) {
        std::vector<Vec2> path;
        if (ReadPath(*points, path))
            paths_ = {std::move(path)};
        else
            r.Bad("points", "expected a list of [x, y]");
    }
    if (const auto* paths = r.Find("paths")) {
        std::vector<std::vector<Vec2>> read;
        for (const auto& p : paths->is_array() ? *paths : nlohmann::json::array()) {
            std::vector<Vec2> path;
            if (ReadPath(p, path))
                read.push_back(std::move(path));
            else
                r.Bad("paths", "skipped a path that is not a list of [x, y]");
        }
        if (!paths->is_array()) r.Bad("paths", "expected a list of paths");
        if (!read.empty()) paths_ = std::move(read);
    }
}

}  // namespace engine
