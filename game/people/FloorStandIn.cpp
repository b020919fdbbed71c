/*
 * Swaps a resting block for a static copy under people's feet, and back again. Offer builds the
 * copy, remembers the block's pose and makes the block exclude the people layer. Each physics step
 * the copy compares the block with that pose and removes itself once the block no longer rests,
 * and OnDisable then hands people back to the block. Contacts on the copy are passed on to the
 * block in between.
 */
#include "game/people/FloorStandIn.h"

#include <box2d/b2_body.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/ShapeCopyCollider2D.h"
#include "game/frame/TagAndLayerHolder.h"

using engine::Collider2D;
using engine::GameObject;

namespace {

int PeopleMask() {
    return engine::Layers::GetMask({TagAndLayerHolder::humanLayerMask});
}

bool IsBuilding(int layer) {
    return (unsigned(TagAndLayerHolder::GetBuildingBlockLayer()) >> layer) & 1u;
}

// A sleeping body is still whatever its speeds. An awake one must be under both limits, so a block
// that a walker keeps awake can qualify too.
bool Still(const b2Body& body) {
    return !body.IsAwake() || (body.GetLinearVelocity().Length() < FloorStandIn::kRestSpeed &&
                               std::fabs(body.GetAngularVelocity()) < FloorStandIn::kRestSpin);
}

}  // namespace

void FloorStandIn::Offer(Collider2D& floor) {
    b2Body* body = floor.body();
    if (!body || body->GetType() != b2_dynamicBody || floor.isTrigger() || !Still(*body)) return;
    const int people = PeopleMask();
    // The people bit is already excluded while a copy stands, so offering the same block every
    // step makes only one copy.
    if ((floor.excludeLayers() & people) || !IsBuilding(floor.gameObject()->layer())) return;
    GameObject* copy = GameObject::Create("FloorStandIn");
    copy->SetLayer(engine::Layers::NameToLayer(TagAndLayerHolder::humanFloor));
    copy->SetPositionAndRotation({body->GetPosition().x, body->GetPosition().y, 0},
                                 engine::Quat::Euler({0, 0, body->GetAngle() * engine::kRad2Deg}));
    auto* shape = copy->AddComponent<engine::ShapeCopyCollider2D>();
    // The copy lies exactly over the real block, so it must ignore everything but people or it
    // would push against the block's neighbours.
    shape->SetExcludeLayers(~people);
    shape->CopyFrom(floor);
    auto* standIn = copy->AddComponent<FloorStandIn>();
    standIn->floor_ = engine::Ref<Collider2D>(&floor);
    standIn->copiedAt_ = {body->GetPosition().x, body->GetPosition().y};
    standIn->copiedAngle_ = body->GetAngle();
    floor.SetExcludeLayers(floor.excludeLayers() | people);
}

bool FloorStandIn::FloorRests() const {
    Collider2D* floor = floor_.get();
    b2Body* body = floor && floor->isActiveAndEnabled() ? floor->body() : nullptr;
    if (!body || !body->IsEnabled() || !Still(*body)) return false;
    b2Vec2 at = body->GetPosition();
    // Drift is measured from the pose at copying, not from the last step, so slow creep adds up:
    // 0.02 m is allowed, a further 0.02 m makes 0.04 and ends the rest.
    return std::hypot(at.x - copiedAt_.x, at.y - copiedAt_.y) < kRestDrift &&
           std::fabs(body->GetAngle() - copiedAngle_) < kRestTurn;
}

void FloorStandIn::FixedUpdate() {
    if (!FloorRests()) GameObject::DeactivateAndDestroy(gameObject());
}

void FloorStandIn::OnDisable() {
    if (Collider2D* floor = floor_.get())
        floor->SetExcludeLayers(floor->excludeLayers() & ~PeopleMask());
    // With the reference cleared, a contact event that still arrives is dropped by Forward.
    floor_ = {};
}

void FloorStandIn::OnCollisionEnter2D(const engine::Collision2D& collision) {
    Forward(collision, true);
}

void FloorStandIn::OnCollisionExit2D(const engine::Collision2D& collision) {
    Forward(collision, false);
}

void FloorStandIn::Forward(const engine::Collision2D& collision, bool enter) const {
    Collider2D* floor = floor_.get();
    if (!floor || !floor->isActiveAndEnabled()) return;
    engine::Collision2D seen = collision;
    seen.otherCollider = floor;
    seen.otherRigidbody = floor->attachedRigidbody();
    GameObject* bodyObject = seen.otherRigidbody ? seen.otherRigidbody->gameObject() : nullptr;
    GameObject* own = floor->gameObject();
    // The collider may sit on a child of the body's object. Both objects are told, and an object
    // holding both is told once.
    for (GameObject* g : {own, bodyObject != own ? bodyObject : nullptr}) {
        if (!g) continue;
        // Size and active state are checked again on each turn, because a handler may change the
        // component list or switch the object off.
        for (size_t i = 0; i < g->components().size() && g->activeInHierarchy(); ++i)
            if (engine::Behaviour* b = g->components()[i]->AsBehaviour())
                enter ? b->OnCollisionEnter2D(seen) : b->OnCollisionExit2D(seen);
    }
}
