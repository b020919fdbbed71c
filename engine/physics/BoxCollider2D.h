/*
 * Declares a box collider that adds only a size to what Collider2D keeps; attaching, rebuilding
 * and removing the shape are left to the base class.
 */
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/physics/Collider2D.h"

namespace engine {

// A rectangle centred on the offset.
class BoxCollider2D : public Collider2D {
public:
    const char* TypeName() const override { return "BoxCollider2D"; }
    void Read(const nlohmann::json& fields, TemplateContext& ctx);

    Vec2 size() const { return size_; }
    void SetSize(Vec2 size);

protected:
    void BuildShape(ShapeBuilder& builder) const override;

private:
    Vec2 size_{1, 1};
};

}  // namespace engine
