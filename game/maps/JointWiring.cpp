/*
 * Links the blocks' fixed joints in one pass, once all blocks exist, so a record may name a block
 * that comes later in the file. Each link is looked up by name, checked for distance, and then
 * either applied with its anchor or replaced by the fallback body.
 */
#include "game/maps/JointWiring.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"

namespace {

// The distance from the block's origin to its farthest drawn corner, in world units.
float DrawnReach(engine::GameObject& block) {
    engine::Vec2 origin = block.position().xy();
    float reach = 0;
    // Child parts count too, so a block whose sprites hang off its root is measured whole.
    block.ForEachInTree([&](engine::GameObject& part) {
        for (auto* sprite : part.GetComponents<engine::SpriteRenderer>()) {
            engine::Bounds b = sprite->bounds();
            for (float x : {b.min.x, b.max.x})
                for (float y : {b.min.y, b.max.y})
                    reach = std::max(reach, engine::Vec2::Distance(origin, {x, y}));
        }
    });
    return reach;
}

// A weld holds two blocks that touch: its anchor lies within reach of both.
bool WithinReach(engine::GameObject& block, engine::Vec2 anchor, engine::GameObject& held) {
    // The anchor is in the block's local space, so its position, rotation and scale must be
    // applied before distances are compared.
    engine::Vec2 point = block.TransformPoint({anchor, 0}).xy();
    auto near = [point](engine::GameObject& g) {
        // Sprites reaching 2.5 units allow max(2.5, 4) + 1 = 5 units; sprites reaching 6 allow 7.
        float reach = std::max(DrawnReach(g), JointWiring::kSmallestReach);
        return engine::Vec2::Distance(point, g.position().xy()) <=
               reach + JointWiring::kAnchorSlack;
    };
    return near(block) && near(held);
}

}  // namespace

void JointWiring::Wire(const std::vector<CreatedBlock>& blocks, engine::Rigidbody2D* fallback,
                       std::string_view source) {
    // Names do not change while wiring, so the first block of each name is found once.
    std::unordered_map<std::string_view, size_t> firstByName;
    firstByName.reserve(blocks.size());
    // try_emplace leaves an existing entry alone, so if blocks 3 and 7 share a name, 3 is found.
    for (size_t j = 0; j < blocks.size(); ++j) firstByName.try_emplace(blocks[j].object->name(), j);

    for (size_t i = 0; i < blocks.size(); ++i) {
        auto* joint = blocks[i].object->GetComponent<engine::FixedJoint2D>();
        if (!joint) continue;
        const JsonBlock& record = *blocks[i].record;
        engine::Rigidbody2D* held = nullptr;
        // If blocks 2 and 5 are both named "a" and both link to "a", 5 gets 2, while 2 finds
        // itself and so nothing.
        if (!record.connectedRbName.empty())
            if (auto it = firstByName.find(record.connectedRbName);
                it != firstByName.end() && it->second != i)
                held = blocks[it->second].object->GetComponent<engine::Rigidbody2D>();
        if (held && !WithinReach(*blocks[i].object, record.connectedAnchor, *held->gameObject())) {
            engine::Log::Error(
                std::string(source) + ": record " + std::to_string(record.recordIndex) + " (\"" +
                record.objName +
                "\") \"connectedAnchor\" lies beyond the blocks it joins; link ignored");
            held = nullptr;
        }
        if (held) {
            joint->SetConnectedBody(held);
            joint->SetAnchor(record.connectedAnchor);
        } else if (fallback) {
            // Only the body changes here; the record's anchor is not applied.
            joint->SetConnectedBody(fallback);
        }
    }
}
