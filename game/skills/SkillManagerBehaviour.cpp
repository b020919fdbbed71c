/*
 * Keeps a registry of skill managers by class name and runs the input of an active one.
 * SkillManager finds a manager here and calls ActiveSkill, which activates its object; from then
 * on Update goes through HanderSkill to the handler for its skillType. The drag handler tells a
 * quick stroke from a mere press and calls the hooks a skill overrides. DisableSkill ends this by
 * deactivating the object.
 */
#include "game/skills/SkillManagerBehaviour.h"

#include <map>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/resources/FieldReader.h"
#include "game/frame/HelperFuction.h"
#include "game/ui/CameraMove.h"
#include "game/ui/UIManager.h"

namespace {

// Built on first use, so it exists whenever the first manager registers. std::less<> lets find
// take a string_view without building a string.
std::map<std::string, engine::Ref<SkillManagerBehaviour>, std::less<>>& LiveManagers() {
    static std::map<std::string, engine::Ref<SkillManagerBehaviour>, std::less<>> managers;
    return managers;
}

}  // namespace

SkillManagerBehaviour* SkillManagerBehaviour::Find(std::string_view typeName) {
    auto it = LiveManagers().find(typeName);
    return it == LiveManagers().end() ? nullptr : it->second.get();
}

// A later manager of the same name replaces the entry. Nothing is erased here, so Find depends on
// the Ref for managers that are gone.
void SkillManagerBehaviour::Register(std::string_view typeName, SkillManagerBehaviour* manager) {
    LiveManagers()[std::string(typeName)] = manager;
}

engine::GameObject* SkillManagerBehaviour::FindInterfaceElement(std::string_view name) {
    UIManager* ui = UIManager::instance();
    return ui ? HelperFuction::FindFirstChildWithName(ui->gameObject(), name) : nullptr;
}

engine::Vec2 SkillManagerBehaviour::PointerWorldPoint() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return {};
    engine::Vec2 pointer = engine::Engine::Get().input().PointerPosition();
    return camera->ScreenToWorldPoint({pointer.x, pointer.y, 0}).xy();
}

void SkillManagerBehaviour::Read(const engine::Json& fields, engine::TemplateContext& ctx) {
    const engine::FieldReader r(fields, ctx);
    r.Read("disableOnStart", disableOnStart);
    r.ReadEnum(
        "skillType",
        {{"click", SkillType::click}, {"drag", SkillType::drag}, {"other", SkillType::other}},
        skillType);
}

void SkillManagerBehaviour::ActiveSkill() {
    gameObject()->SetActive(true);
    SetCameraStatus();
    hasActive = true;
}

// Leaves hasActive and the camera settings as they were.
void SkillManagerBehaviour::DisableSkill() {
    gameObject()->SetActive(false);
}

void SkillManagerBehaviour::Update() {
    HanderSkill();
}

void SkillManagerBehaviour::HanderSkill() {
    switch (skillType) {
        case SkillType::click:
            HanderSkillClick();
            break;
        case SkillType::drag:
            HandleSkillDrag();
            break;
        case SkillType::other:
            HandleSkillOther();
            break;
    }
}

void SkillManagerBehaviour::HandleSkillDrag() {
    const engine::Input& input = engine::Engine::Get().input();
    engine::Vec2 pointer = input.PointerPosition();
    // A press off the interface is recorded here and becomes a drag only if it travels far enough
    // soon enough. Were the limits 0.2 seconds and 20 pixels, a pointer 25 pixels away after 0.1
    // seconds would start a drag, and one that got there only after 0.3 would not.
    if (input.PointerPressed() && !HelperFuction::isClickOverUI()) {
        hasSetDragBeginPos = false;
        clickDownPos = pointer;
        clickDownTime = engine::Time::time;
    } else if (input.PointerHeld()) {
        if (hasSetDragBeginPos) {
            UpdateDragSkillOnMouseDrag();
        } else if (engine::Time::time < clickDownTime + CameraMove::TIME_TO_DRAG_CAMERA &&
                   engine::Vec2::Distance(pointer, clickDownPos) >
                       CameraMove::THRESHOLD_TO_BEGIN_DRAG_CAMERA) {
            // Sends the following held frames to UpdateDragSkillOnMouseDrag; the starting frame
            // gets only StartDragSkillProcess.
            hasSetDragBeginPos = true;
            StartDragSkillProcess();
        }
    } else if (input.PointerReleased()) {
        ReleaseDragSkill();
    }
}

void SkillManagerBehaviour::SetCameraStatus() {
    CameraMove* camera = CameraMove::instance();
    if (!camera) return;
    camera->blockCameraMove = false;
    camera->holdToDragCamera = skillType != SkillType::click;
}
