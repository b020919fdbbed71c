/*
 * Turns the direct children of a container into map records without changing the scene. Name and
 * placement come from the object itself, the iD and the connection from the components it carries.
 * These are read in a fixed order, placeholder, wall, object, joint, and a later one overrides
 * what an earlier one wrote, so the order of the tests matters.
 */
#include "game/maps/MapSavePass.h"

#include "engine/core/GameObject.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/frame/EnumNames.h"
#include "game/maps/editor/VirtualBlock.h"
#include "game/world/BackWall.h"
#include "game/world/ObjectBase.h"

SaveData MapSavePass::Collect(engine::GameObject* container, Placeholders placeholders) {
    SaveData data;
    if (!container) return data;
    data.jsonBlocks.reserve(container->childCount());
    for (size_t i = 0; i < container->childCount(); ++i) {
        engine::GameObject* child = container->GetChild(i);
        JsonBlock b;
        b.objName = child->name();
        b.pos = child->position().xy();
        b.rot = child->rotation();
        b.scale = child->localScale();
        if (placeholders == Placeholders::Include)
            if (auto* placeholder = child->GetComponent<VirtualBlock>()) {
                b.iD = EnumName(placeholder->ID);
                b.connectedRbName = placeholder->connectedRbName;
                b.connectedAnchor = placeholder->connectedAnchor;
            }
        if (auto* wall = child->GetComponent<BackWall>()) b.iD = EnumName(wall->kind);
        if (auto* object = child->GetComponent<ObjectBase>()) {
            b.iD = EnumName(object->ID);
            // Drops a partner named by a placeholder on the same object; from here on only a joint
            // can name one.
            b.connectedRbName.clear();
        }
        if (auto* joint = child->GetComponent<engine::FixedJoint2D>())
            if (engine::Rigidbody2D* held = joint->connectedBody()) {
                // The partner is stored by name alone, so two blocks sharing a name cannot be told
                // apart in the file.
                b.connectedRbName = held->gameObject()->name();
                b.connectedAnchor = joint->anchor();
            }
        data.jsonBlocks.push_back(std::move(b));
    }
    return data;
}
