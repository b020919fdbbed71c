#include "engine/physics/BoxCollider2D.h"

#include "engine/physics/FieldReader.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(BoxCollider2D, "BoxCollider2D")

void BoxCollider2D::SetSize(Vec2 size) {
    size_ = size;
    ShapeChanged();
}

void BoxCollider2D::BuildShape(ShapeBuilder& builder) const {
    builder.AddBox(offset(), size_);
}

void BoxCollider2D::Read(const nlohmann::json& fields, TemplateContext&) {
    ReadCommon(fields, "BoxCollider2D");
    FieldReader(fields, "BoxCollider2D").Read("size", size_);
}

}  // namespace engine
