#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/physics/Collider2D.h"

namespace engine {

enum class CapsuleDirection { Vertical, Horizontal };

// Two half-circles joined by a box, filling `size`; the rounded ends lie along `direction`.
class CapsuleCollider2D : public Collider2D {
public:
    const char* TypeName() const override { return "CapsuleCollider2D"; }
    void Read(const nlohmann::json& fields, TemplateContext& ctx);

    Vec2 size() const { return size_; }
    void SetSize(Vec2 size);
    CapsuleDirection direction() const { return direction_; }
    void SetDirection(CapsuleDirection direction);

protected:
    void BuildShape(ShapeBuilder& builder) const override;

private:
    Vec2 size_{0.5f, 1};
    CapsuleDirection direction_ = CapsuleDirection::Vertical;
};

}  // namespace engine
