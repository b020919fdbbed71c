/*
 * Applies the wind once per physics step. FixedUpdate collects the colliders in a box standing on
 * the object's position, may tear blocks near the axis from their joints, and pushes each dynamic
 * body once with the value AccelerationAt gives for its offset from the base.
 */
#include "game/skills/nature/TornadoWind.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/resources/FieldReader.h"
#include "game/world/BlockBase.h"

ENGINE_REGISTER_COMPONENT(TornadoWind, "TornadoWind")

using engine::Vec2;

namespace {

// Above this share of the height the funnel flings instead of lifting.
constexpr float kFlingFrom = 0.8f;

}  // namespace

void TornadoWind::Read(const engine::Json& fields, engine::TemplateContext& ctx) {
    const engine::FieldReader r(fields, ctx);
    r.Read("size", size);
    r.Read("lift", lift);
    r.Read("inward", inward);
    r.Read("fling", fling);
    r.Read("tearRadius", tearRadius);
    r.Read("tearChancePerSecond", tearChancePerSecond);
    r.ReadMask("colliderMask", colliderMask);
}

// With the default fields, offset (2, 10) gives side 0.5 and height 0.25, so the result is (-5,
// 10.5). Offset (-1, 36) is at height 0.9 and is flung with (-12, 0). On the axis itself the fling
// goes right.
Vec2 TornadoWind::AccelerationAt(Vec2 offset) const {
    float half = size.x / 2;
    if (std::abs(offset.x) > half || offset.y < 0 || offset.y > size.y) return {};
    float height = offset.y / size.y;
    float side = offset.x / half;  // -1 at the left edge, 1 at the right
    if (height > kFlingFrom) return {fling * (side < 0 ? -1.0f : 1.0f), 0};
    return {-inward * side, lift * (1 - height)};
}

void TornadoWind::FixedUpdate() {
    caught_ = 0;
    Vec2 base = gameObject()->position().xy();
    Vec2 centre = base + Vec2{0, size.y / 2};
    // Turns the rate into a chance per step: 1.5 per second at a 0.02 s step is 0.03. The roll is
    // made per collider.
    float tearChance = tearChancePerSecond * engine::Time::fixedDeltaTime;
    std::set<engine::Rigidbody2D*> pushed;
    for (engine::Collider2D* c : engine::Physics2D::OverlapBoxAll(centre, size, 0, colliderMask)) {
        if (c->isTrigger()) continue;
        engine::GameObject* owner = c->gameObject();
        auto* block = owner->GetComponent<BlockBase>();
        if (block && std::abs(owner->position().x - base.x) < tearRadius &&
            engine::Random::Range(0.0f, 1.0f) < tearChance) {
            block->SetVelocityToDynamic();
            block->BreakThisFixedJoint();
            block->BreakFixedJointAttachToThis();
        }
        // A body with several colliders turns up several times; the set lets only the first one
        // push it.
        engine::Rigidbody2D* body = c->attachedRigidbody();
        if (!body || body->bodyType() != engine::BodyType::Dynamic || !pushed.insert(body).second)
            continue;
        // The collider may reach into the box while its object's position lies outside, which
        // gives zero and no push.
        Vec2 a = AccelerationAt(owner->position().xy() - base);
        if (a.LengthSquared() == 0) continue;
        body->WakeUp();
        // Multiplying by mass makes light and heavy bodies accelerate alike.
        body->AddForce(a * body->mass());
        ++caught_;
    }
}
