#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/physics/Joint2D.h"

namespace engine {

// Holds the two bodies in the pose they had when it was made, rigidly.
class FixedJoint2D : public Joint2D {
public:
    const char* TypeName() const override { return "FixedJoint2D"; }
    void Read(const nlohmann::json& fields, TemplateContext& ctx);

protected:
    b2Joint* Make(b2World& world, b2Body* connected, b2Body* own, Vec2 ownAnchor,
                  Vec2 connectedAnchor) override;
};

}  // namespace engine
