#include "game/maps/JointWiring.h"

#include <string_view>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/Rigidbody2D.h"

void JointWiring::Wire(const std::vector<CreatedBlock>& blocks, engine::Rigidbody2D* fallback) {
    // Names do not change while wiring, so the first block of each name is found once.
    std::unordered_map<std::string_view, size_t> firstByName;
    firstByName.reserve(blocks.size());
    for (size_t j = 0; j < blocks.size(); ++j) firstByName.try_emplace(blocks[j].object->name(), j);

    for (size_t i = 0; i < blocks.size(); ++i) {
        auto* joint = blocks[i].object->GetComponent<engine::FixedJoint2D>();
        if (!joint) continue;
        const JsonBlock& record = *blocks[i].record;
        engine::Rigidbody2D* held = nullptr;
        if (!record.connectedRbName.empty())
            if (auto it = firstByName.find(record.connectedRbName);
                it != firstByName.end() && it->second != i)
                held = blocks[it->second].object->GetComponent<engine::Rigidbody2D>();
        if (held) {
            joint->SetConnectedBody(held);
            joint->SetAnchor(record.connectedAnchor);
        } else if (fallback) {
            joint->SetConnectedBody(fallback);
        }
    }
}
