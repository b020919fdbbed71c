/*
 * Builds a capsule from up to two circles and a box, since it is assembled from the builder's
 * simpler shapes. Setters rebuild an attached shape; Read() only fills the fields.
 */
#include "engine/physics/CapsuleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/FieldReader.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(CapsuleCollider2D, "CapsuleCollider2D")

void CapsuleCollider2D::SetSize(Vec2 size) {
    size_ = size;
    ShapeChanged();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection direction) {
    direction_ = direction;
    ShapeChanged();
}

void CapsuleCollider2D::BuildShape(ShapeBuilder& builder) const {
    bool vertical = direction_ == CapsuleDirection::Vertical;
    // fabs makes a negative size give the same capsule as a positive one.
    float width = std::fabs(vertical ? size_.x : size_.y);
    float length = std::fabs(vertical ? size_.y : size_.x);
    float radius = width * 0.5f;
    // Distance from the centre to each circle's centre: size 0.5 by 1, vertical, gives radius 0.25
    // and reach 0.25, so the ends lie at 0.5 either way.
    float reach = std::max(length * 0.5f - radius, 0.0f);
    Vec2 axis = vertical ? Vec2{0, 1} : Vec2{1, 0};
    builder.AddCircle(offset() + axis * reach, radius);
    // When the length does not exceed the width, both circles would coincide, so one is enough.
    if (reach <= 0) return;
    builder.AddCircle(offset() - axis * reach, radius);
    builder.AddBox(offset(), vertical ? Vec2{width, 2 * reach} : Vec2{2 * reach, width});
}

void CapsuleCollider2D::Read(const nlohmann::json& fields, TemplateContext& ctx) {
    const FieldReader r(fields, ctx);
    ReadCommon(r);
    r.Read("size", size_);
    r.ReadEnum(
        "direction",
        {{"vertical", CapsuleDirection::Vertical}, {"horizontal", CapsuleDirection::Horizontal}},
        direction_);
}

}  // namespace engine
