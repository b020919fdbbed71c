#include "engine/physics/PointEffector2D.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/FieldReader.h"
#include "engine/resources/ComponentRegistry.h"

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

void PointEffector2D::Read(const nlohmann::json& fields, TemplateContext&) {
    FieldReader r(fields, "PointEffector2D");
    ReadCommon(r);
    r.Read("distanceScale", distanceScale_);
    ReadSelection(r, "forceSource", forceSource_);
    std::string mode;
    r.Read("forceMode", mode);
    if (mode == "constant")
        forceMode_ = EffectorForceMode::Constant;
    else if (mode == "inverseLinear")
        forceMode_ = EffectorForceMode::InverseLinear;
    else if (mode == "inverseSquared")
        forceMode_ = EffectorForceMode::InverseSquared;
    else if (!mode.empty())
        r.Bad("forceMode", "expected constant, inverseLinear or inverseSquared");
}

}  // namespace engine
