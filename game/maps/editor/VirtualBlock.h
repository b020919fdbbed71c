#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/resources/ComponentRegistry.h"
#include "game/world/NodeID.h"

// Stands for a block kind in the editor: on palette buttons, and on placed placeholder blocks,
// which the save pass writes with this kind and link.
class VirtualBlock : public engine::Component {
public:
    const char* TypeName() const override { return "VirtualBlock"; }

    NodeID ID = NodeID::None;
    std::string connectedRbName;
    engine::Vec2 connectedAnchor;

    void SetID(NodeID _id) { ID = _id; }
    NodeID GetID() const { return ID; }

    // Field "ID": a kind's name.
    void Read(const engine::Json& fields, engine::TemplateContext& ctx);
};
