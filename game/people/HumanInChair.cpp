/*
 * Ties a seated person to the chair found near its hips. Start stores the hips' place in the
 * chair's own frame, IsSeated compares the present place with it, and CheckChairIsDamage polls
 * until the chair's body is awake or gone. When no chair with a rigidbody is within reach,
 * chairRb2 stays empty and IsSeated gives false.
 */
#include "game/people/HumanInChair.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/resources/ComponentRegistry.h"
#include "game/frame/HelperFuction.h"
#include "game/frame/TagAndLayerHolder.h"
#include "game/people/HumanControl.h"

using engine::GameObject;
using engine::Vec2;

ENGINE_REGISTER_COMPONENT(HumanInChair, "HumanInChair")

namespace {

// Where the hips are in the chair's own frame, so a chair that is carried along still seats.
Vec2 OnChair(const engine::Rigidbody2D& chair, const GameObject& hips) {
    return chair.gameObject()->InverseTransformPoint(hips.position()).xy();
}

}  // namespace

void HumanInChair::Awake() {
    GameObject* person = HelperFuction::FindFirstChildWithName(gameObject(), "Human");
    // A negative world x scale marks a mirrored person. Limits of -30 and 60 are passed on as 30
    // and -60, which is the range -60 to 30 once sorted.
    if (!person || person->lossyScale().x >= 0) return;
    for (auto* joint : person->GetComponentsInChildren<engine::HingeJoint2D>(true)) {
        const engine::JointAngleLimits2D limits = joint->limits();
        joint->SetLimits({-limits.min, -limits.max});
    }
}

void HumanInChair::Start() {
    GameObject* self = gameObject();
    if (GameObject* g = HelperFuction::FindFirstChildWithName(self, "Human"))
        human = g->GetComponent<HumanControl>();
    hips_ = HelperFuction::FindFirstChildWithName(self, "Low_Body");
    GameObject* hips = hips_.get();
    if (!hips) return;
    engine::Collider2D* chair = engine::Physics2D::OverlapCircle(
        hips->position().xy(), kChairReach,
        engine::Layers::GetMask({TagAndLayerHolder::decorateLayerMask}));
    if (!chair || !chair->attachedRigidbody()) return;
    chairRb2 = chair->attachedRigidbody();
    hipsOnChair_ = OnChair(*chairRb2, *hips);
    StartRoutine(CheckChairIsDamage());
}

engine::Routine HumanInChair::CheckChairIsDamage() {
    for (;;) {
        co_await engine::WaitSeconds(kChairLookInterval);
        engine::Rigidbody2D* chair = chairRb2.get();
        if (!chair) co_return;
        if (chair->IsAwake()) {
            if (HumanControl* h = human.get()) h->GetOutTheChair();
            // The watch ends at the first look that finds the chair awake, so the human is told
            // once.
            co_return;
        }
    }
}

bool HumanInChair::IsSeated() const {
    const HumanControl* h = human.get();
    const engine::Rigidbody2D* chair = chairRb2.get();
    const GameObject* hips = hips_.get();
    if (!h || h->isDead || !chair || !hips || !chair->gameObject()->activeInHierarchy())
        return false;
    // A chair that moves 5 units with its sitter leaves the distance at 0. Hips that slide 0.7
    // along an unscaled chair exceed 0.6 and no longer count as seated.
    return Vec2::Distance(OnChair(*chair, *hips), hipsOnChair_) < kSeatedReach;
}
