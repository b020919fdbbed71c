#include "engine/physics/CircleCollider2D.h"

#include "engine/physics/FieldReader.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(CircleCollider2D, "CircleCollider2D")

void CircleCollider2D::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CircleCollider2D::BuildShape(ShapeBuilder& builder) const {
    builder.AddCircle(offset(), radius_);
}

void CircleCollider2D::Read(const nlohmann::json& fields, TemplateContext&) {
    ReadCommon(fields, "CircleCollider2D");
    FieldReader(fields, "CircleCollider2D").Read("radius", radius_);
}

}  // namespace engine
