/*
 * Raises the break limits of welds by the weight resting on them. It reads the connected bodies
 * from the joints, so it has to run after the wiring. Masses are first summed down the chains of
 * holders, and then each weld that is too weak is strengthened; none is ever weakened.
 */
#include "game/maps/LoadBearingWelds.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

constexpr float kGravity = 9.81f;

}  // namespace

void LoadBearingWelds::Strengthen(const std::vector<CreatedBlock>& blocks) {
    std::unordered_map<const engine::Rigidbody2D*, size_t> indexOf;
    std::vector<engine::FixedJoint2D*> joints(blocks.size(), nullptr);
    std::vector<float> mass(blocks.size(), 0);
    for (size_t i = 0; i < blocks.size(); ++i) {
        if (auto* body = blocks[i].object->GetComponent<engine::Rigidbody2D>()) {
            indexOf.emplace(body, i);
            mass[i] = body->mass();
        }
        joints[i] = blocks[i].object->GetComponent<engine::FixedJoint2D>();
    }
    // Who holds whom: -1 for the ground, or for a weld to nothing of this map.
    std::vector<long> holder(blocks.size(), -1);
    for (size_t i = 0; i < blocks.size(); ++i)
        if (joints[i] && joints[i]->connectedBody())
            if (auto it = indexOf.find(joints[i]->connectedBody()); it != indexOf.end())
                holder[i] = static_cast<long>(it->second);

    // Each block's mass goes down its chain of holders; the step bound ends a loop of welds.
    std::vector<float> carried(blocks.size(), 0);
    // With three blocks of mass 10, where 2 hangs on 1 and 1 on 0, the sums are 30 for block 0, 20
    // for 1 and 10 for 2. Block 0's weld then needs 8 * 30 * 9.81 = 2354.4.
    for (size_t i = 0; i < blocks.size(); ++i) {
        size_t steps = 0;
        for (long at = static_cast<long>(i); at >= 0 && steps <= blocks.size();
             at = holder[at], ++steps)
            carried[at] += mass[i];
    }
    for (size_t i = 0; i < blocks.size(); ++i) {
        engine::FixedJoint2D* joint = joints[i];
        // This also keeps the division below from meeting a zero break force.
        if (!joint || joint->breakForce() <= 0) continue;
        float force = kStrengthPerCarriedWeight * carried[i] * kGravity;
        if (force <= joint->breakForce()) continue;
        // The torque goes first because its ratio needs the old break force.
        joint->SetBreakTorque(joint->breakTorque() * force / joint->breakForce());
        joint->SetBreakForce(force);
    }
}
