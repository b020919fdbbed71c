/*
 * Moves whatever enters one port to the matching spot at another. The setup runs in order:
 * SetStart hides everything and disables the trigger, SetPortIn and SetPortOut place the ports,
 * and OpenGate grows them and, after a short delay, enables the trigger. From then on
 * OnTriggerEnter2D does the carrying. The trigger's enabled state is what isOpen reads, so it
 * marks the line between a pair being set up and a working one.
 */
#include "game/skills/nature/TeleportGate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/resources/FieldReader.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "game/frame/HelperFuction.h"
#include "game/frame/TagAndLayerHolder.h"
#include "game/ui/AudioManager.h"
#include "game/world/BlockBase.h"
#include "game/world/ITeleportable.h"

ENGINE_REGISTER_COMPONENT(TeleportGate, "TeleportGate")

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

void Show(const engine::Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.get()) o->SetActive(shown);
}

void Spin(const engine::Ref<GameObject>& object, float degrees) {
    if (GameObject* o = object.get()) {
        Vec3 e = o->localEulerAngles();
        // Only the turn about z is kept; x and y are set back to zero.
        o->SetLocalEulerAngles({0, 0, e.z + degrees});
    }
}

}  // namespace

void TeleportGate::Read(const engine::Json& fields, engine::TemplateContext& ctx) {
    engine::FieldReader(fields, ctx).Read("swirlSpeed", swirlSpeed);
}

void TeleportGate::Awake() {
    GameObject* root = gameObject();
    portIn_ = HelperFuction::FindFirstChildWithName(root, "portIn");
    portInEffect_ = HelperFuction::FindFirstChildWithName(root, "portInEffect");
    portOut_ = HelperFuction::FindFirstChildWithName(root, "portOut");
    portOutEffect_ = HelperFuction::FindFirstChildWithName(root, "portOutEffect");
    Contact_ = HelperFuction::FindFirstChildWithName(root, "Contact");
    openGateCollider_ = root->GetComponent<engine::Collider2D>();
}

// The entry turns inwards, the exit outwards: the eye reads which way the pair goes.
void TeleportGate::Update() {
    // Scaled by the frame time, so the speed does not hang on the frame rate: 200 degrees per
    // second over a frame of 0.02 seconds is a step of 4 degrees.
    float step = swirlSpeed * engine::Time::deltaTime;
    Spin(portInEffect_, step);
    Spin(portOutEffect_, -step);
}

void TeleportGate::SetStart() {
    Show(portIn_, false);
    Show(portOut_, false);
    Show(Contact_, false);
    // Disabled along with the ports, so a gate being placed catches nothing even though its root
    // is already in the world.
    if (engine::Collider2D* trigger = openGateCollider_.get()) trigger->SetEnabled(false);
}

void TeleportGate::SetPortIn(Vec2 _pos) {
    // This moves the root and with it the child ports, so the entry has to be placed before the
    // exit; the other way round would shift an exit already set.
    gameObject()->SetPosition({_pos.x, _pos.y, 0});
    Show(portIn_, true);
    if (GameObject* effect = portInEffect_.get())
        effect->SetLocalScale({kPortStartScale, kPortStartScale, kPortStartScale});
}

void TeleportGate::SetPortOut(Vec2 pos) {
    GameObject* out = portOut_.get();
    if (!out) return;
    out->SetPosition({pos.x, pos.y, 0});
    out->SetActive(true);
    // The effect starts small so that OpenGateAuto has something to grow: from 0.4 to full size.
    if (GameObject* effect = portOutEffect_.get())
        effect->SetLocalScale({kPortStartScale, kPortStartScale, kPortStartScale});
}

void TeleportGate::OpenGate() {
    if (AudioManager* audio = AudioManager::instance()) audio->PlaySound(audioEnum::TeleportGate);
    StartRoutine(OpenGateAuto());
}

engine::Routine TeleportGate::OpenGateAuto() {
    // The tweens run on by themselves while the routine waits. Things are caught from 0.4 seconds
    // on, although the ports keep growing until 2 seconds.
    for (const auto& effect : {portInEffect_, portOutEffect_})
        if (GameObject* e = effect.get())
            engine::Tweens::Scale(e, 1.0f, kGrowSeconds).SetEase(engine::Ease::OutQuint);
    co_await engine::WaitSeconds(kCatchDelay);
    StretchContact();
    Show(Contact_, true);
    // Enabled last, when the ports have been placed and the link between them drawn.
    if (engine::Collider2D* trigger = openGateCollider_.get()) trigger->SetEnabled(true);
}

// "Contact" may carry a line: it is drawn from port to port, so the pair reads as one thing.
void TeleportGate::StretchContact() {
    GameObject* contact = Contact_.get();
    auto* line = contact ? contact->GetComponent<engine::LineRenderer>() : nullptr;
    // The line takes the ports' positions once, at opening, and does not follow a port moved
    // afterwards.
    if (!line || !portIn_ || !portOut_) return;
    line->SetPositions({portIn_->position(), portOut_->position()});
}

void TeleportGate::ClosePortIn(std::function<void()> completeAction) {
    GameObject* effect = portInEffect_.get();
    if (!effect) {
        // With no effect to shrink, the action runs at once, so a caller that waits for it is not
        // left hanging.
        if (completeAction) completeAction();
        return;
    }
    // The growing tween may still be running, and two tweens on one scale would work against each
    // other.
    engine::Tweens::KillAll(effect);
    engine::Tweens::Scale(effect, 0.0f, kCloseSeconds)
        .SetEase(engine::Ease::OutQuint)
        .OnComplete(std::move(completeAction));
}

void TeleportGate::CleanPortIn() {
    if (GameObject* effect = portInEffect_.get()) engine::Tweens::KillAll(effect);
}

bool TeleportGate::isOpen() const {
    engine::Collider2D* trigger = openGateCollider_.get();
    // False during the catch delay too, when the ports are already visible.
    return trigger && trigger->enabled() && gameObject()->activeInHierarchy();
}

void TeleportGate::OnTriggerEnter2D(engine::Collider2D& other) {
    GameObject* in = portIn_.get();
    GameObject* out = portOut_.get();
    GameObject* passing = other.gameObject();
    // Needs both ports, since the target is worked out from the two positions. The tag is tested
    // here on the collider's own object.
    if (!in || !out || passing->CompareTag(TagAndLayerHolder::notTeleport)) return;
    // A collider on a child of its body (the bunker buster's trigger) travels with the body:
    // moving the child alone would tear it off what it belongs to.
    if (!passing->GetComponent<ITeleportable>())
        if (engine::Rigidbody2D* body = other.attachedRigidbody()) passing = body->gameObject();
    // The object may have changed to the body's owner, whose tag has not been looked at yet.
    if (passing->CompareTag(TagAndLayerHolder::notTeleport)) return;
    // The offset from the entry is carried over: with the entry at (2, 1) and the exit at (10, 4),
    // a thing at (2.5, 1) comes out at (10.5, 4).
    Vec3 target = out->position() + (passing->position() - in->position());
    if (auto* traveller = passing->GetComponent<ITeleportable>())
        traveller->ITeleport(target.xy());
    else
        passing->SetPosition({target.x, target.y, 0});
    ++passedCount;
    // A weld left in place would go on tying the block to neighbours still at the entry.
    if (auto* block = passing->GetComponent<BlockBase>()) {
        block->BreakFixedJointAttachToThis();
        block->BreakThisFixedJoint();
    }
}
