/*
 * Describes a box to the shape builder from the offset and size. Setting the size rebuilds a shape
 * that is already on a body, whereas Read() just fills the fields.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/FieldReader.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(BoxCollider2D, "BoxCollider2D")

void BoxCollider2D::SetSize(Vec2 size) {
    size_ = size;
    ShapeChanged();
}

void BoxCollider2D::BuildShape(ShapeBuilder& builder) const {
    builder.AddBox(offset(), size_);
}

void BoxCollider2D::Read(const nlohmann::json& fields, TemplateContext& ctx) {
    const FieldReader r(fields, ctx);
    ReadCommon(r);
    r.Read("size", size_);
}

}  // namespace engine
