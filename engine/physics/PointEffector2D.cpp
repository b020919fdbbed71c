/*
 * Computes a radial push. The direction runs from the source point, either the field collider's
 * bounds centre or this object's position, to the target, and the inherited Magnitude() sets the
 * strength, which the two inverse modes divide by the scaled distance or its square. Read loads
 * the common effector fields first and then the ones declared here.
 */
#include "engine/physics/PointEffector2D.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/FieldReader.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(PointEffector2D, "PointEffector2D")

Vec2 PointEffector2D::ForceOn(Collider2D& field, Vec2 target) {
    Vec2 source = forceSource_ == EffectorSelection::Collider ? field.bounds().center()
                                                              : gameObject()->position().xy();
    Vec2 away = target - source;
    float distance = away.Length() * distanceScale_;
    float magnitude = Magnitude();
    // Close to the source the inverse modes would blow up; a centimetre is as close as counts.
    constexpr float kNearest = 0.01f;
    // distanceScale_ affects only this falloff, not the direction. With magnitude 10 and scaled
    // distance 2 the modes give 10, 5 and 2.5; at distance 0 the divisors stop at 0.01 and 0.0001.
    switch (forceMode_) {
        case EffectorForceMode::InverseLinear:
            magnitude /= std::max(distance, kNearest);
            break;
        case EffectorForceMode::InverseSquared:
            magnitude /= std::max(distance * distance, kNearest * kNearest);
            break;
        case EffectorForceMode::Constant:
            break;
    }
    return away.Normalized() * magnitude;
}

void PointEffector2D::Read(const nlohmann::json& fields, TemplateContext& ctx) {
    const FieldReader r(fields, ctx);
    ReadCommon(r);
    r.Read("distanceScale", distanceScale_);
    ReadSelection(r, "forceSource", forceSource_);
    r.ReadEnum("forceMode",
               {{"constant", EffectorForceMode::Constant},
                {"inverseLinear", EffectorForceMode::InverseLinear},
                {"inverseSquared", EffectorForceMode::InverseSquared}},
               forceMode_);
}

}  // namespace engine
