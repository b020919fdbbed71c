/*
 * Turns a drag into one jet's line of attack. While the drag lasts, a routine held in drawPoints_
 * drives the arrows from the two mouse positions. The release first tries the attack and then
 * clears the arrows, so they go away even when the drag is refused.
 */
#include "game/skills/military/A10WarthogManager.h"

#include "engine/render/Camera.h"
#include "game/skills/SkillObjects.h"
#include "game/skills/military/A10Warthog.h"
#include "game/ui/CameraManager.h"
#include "game/ui/TutorialManager.h"

ENGINE_REGISTER_COMPONENT(A10WarthogManager, "A10WarthogManager")

using engine::Vec2;

void A10WarthogManager::InitInStart() {
    SkillManagerBase::InitInStart();
    arrows_.Collect();
}

void A10WarthogManager::ActiveSkill() {
    TutorialManager::OfferFirstUse(kFirstTimeKey, hasActive, &TutorialManager::A10WarthogTutorial);
    SkillManagerBase::ActiveSkill();
}

void A10WarthogManager::StartDragSkillProcess() {
    // Stopping the earlier routine first keeps two of them from driving the same arrows.
    StopRoutine(drawPoints_);
    drawPoints_ = StartRoutine(arrows_.Follow(startMousePos, currenMousePos, kMaxArrowDistance));
}

void A10WarthogManager::ReleaseDragSkill() {
    CallAttack();
    Reset();
}

void A10WarthogManager::CallAttack() {
    CameraManager* cameras = CameraManager::instance();
    engine::Camera* camera = engine::Camera::main();
    if (!hasSetDragBeginPos || !cameras || !camera) return;
    // The length is measured in screen pixels before the conversion to world points, so zoom does
    // not change it. A drag from (100, 100) to (130, 140) is exactly 50 long and passes.
    if (Vec2::Distance(startMousePos, currenMousePos) < kMinDragPixels) return;
    if (!cameras->CheckPointIsOverCamera(startMousePos) ||
        !cameras->CheckPointIsOverCamera(currenMousePos))
        return;
    engine::GameObject* jet = SkillObjects::Spawn(PrefabsSkillName::a10Warthog, {});
    auto* warthog = jet ? jet->GetComponent<A10Warthog>() : nullptr;
    if (!warthog) return;
    warthog->StartAttack(camera->ScreenToWorldPoint({startMousePos, 0}).xy(),
                         camera->ScreenToWorldPoint({currenMousePos, 0}).xy());
}

void A10WarthogManager::Reset() {
    StopRoutine(drawPoints_);
    drawPoints_ = {};
    arrows_.Show(false);
}

void A10WarthogManager::OnDisable() {
    arrows_.Show(false);
}
