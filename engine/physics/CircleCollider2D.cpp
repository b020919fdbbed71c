/*
 * Describes a circle to the shape builder from the offset and radius. A new radius is stored
 * before ShapeChanged(), because the rebuild reads it back through BuildShape(); Read() triggers
 * no rebuild.
 */
#include "engine/physics/CircleCollider2D.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/FieldReader.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(CircleCollider2D, "CircleCollider2D")

void CircleCollider2D::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CircleCollider2D::BuildShape(ShapeBuilder& builder) const {
    builder.AddCircle(offset(), radius_);
}

void CircleCollider2D::Read(const nlohmann::json& fields, TemplateContext& ctx) {
    const FieldReader r(fields, ctx);
    ReadCommon(r);
    r.Read("radius", radius_);
}

}  // namespace engine
