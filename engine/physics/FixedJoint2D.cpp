/*
 * Builds a rigid Box2D weld between two bodies. Make converts the world anchors into each body's
 * own frame and records the present angle between them, so the bodies must already stand in the
 * pose to be held.
 */
#include "engine/physics/FixedJoint2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_weld_joint.h>
#include <box2d/b2_world.h>

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/FieldReader.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(FixedJoint2D, "FixedJoint2D")

b2Joint* FixedJoint2D::Make(b2World& world, b2Body* connected, b2Body* own, Vec2 ownAnchor,
                            Vec2 connectedAnchor) {
    b2WeldJointDef def;
    def.bodyA = connected;
    def.bodyB = own;
    def.localAnchorA = connected->GetLocalPoint({connectedAnchor.x, connectedAnchor.y});
    def.localAnchorB = own->GetLocalPoint({ownAnchor.x, ownAnchor.y});
    // Body B's angle minus body A's: own at 30 degrees and connected at 10 holds a difference of
    // 20.
    def.referenceAngle = own->GetAngle() - connected->GetAngle();
    // Zero stiffness is Box2D's rigid weld; a soft one lets a standing building sag.
    def.stiffness = 0;
    def.damping = 0;
    def.collideConnected = enableCollision();
    return world.CreateJoint(&def);
}

void FixedJoint2D::Read(const nlohmann::json& fields, TemplateContext& ctx) {
    ReadCommon(FieldReader(fields, ctx));
}

}  // namespace engine
