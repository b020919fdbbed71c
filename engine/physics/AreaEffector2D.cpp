/*
 * Computes a push from an angle in degrees and the magnitude supplied by the base class; neither
 * the collider nor the target point affects the direction.
 */
#include "engine/physics/AreaEffector2D.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/FieldReader.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(AreaEffector2D, "AreaEffector2D")

Vec2 AreaEffector2D::ForceOn(Collider2D&, Vec2) {
    // With forceAngle_ 90 on an object turned by 30, the push points along 120, or 90 with
    // useGlobalAngle_.
    float angle = forceAngle_ + (useGlobalAngle_ ? 0 : gameObject()->eulerAngles().z);
    float radians = angle * kDeg2Rad;
    return Vec2{std::cos(radians), std::sin(radians)} * Magnitude();
}

void AreaEffector2D::Read(const nlohmann::json& fields, TemplateContext& ctx) {
    const FieldReader r(fields, ctx);
    ReadCommon(r);
    r.Read("forceAngle", forceAngle_);
    r.Read("useGlobalAngle", useGlobalAngle_);
}

}  // namespace engine
