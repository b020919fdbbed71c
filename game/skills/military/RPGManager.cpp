#include "game/skills/military/RPGManager.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "game/frame/PoolManager.h"
#include "game/skills/military/RpgGun.h"

ENGINE_REGISTER_COMPONENT(RPGManager, "RPGManager")

using engine::Vec2;

void RPGManager::InitInStart() {
    SkillManagerBase::InitInStart();
    directionImages_.clear();
    if (engine::GameObject* arrows = FindInterfaceElement("DirectionArrow"))
        for (size_t i = 0; i < arrows->childCount(); ++i)
            directionImages_.emplace_back(arrows->GetChild(i));
}

void RPGManager::StartDragSkillProcess() {
    StopRoutine(drawPoints_);
    drawPoints_ = StartRoutine(DrawPoints());

    PoolManager* pools = PoolManager::instance();
    engine::Camera* camera = engine::Camera::main();
    if (!pools || !camera) return;
    engine::GameObject* gun =
        PoolManager::SpawnPool(pools->GetSkillPrefabs(PrefabsSkillName::RpgGun));
    if (!gun) return;
    Vec2 pointer = engine::Engine::Get().input().PointerPosition();
    engine::Vec3 world = camera->ScreenToWorldPoint({pointer.x, pointer.y, 0});
    gun->SetPosition({world.x, world.y, 0});
    gun->SetActive(true);
    gun->SetParent(pools->skillObjHolder());
    rpgControlling_ = gun->GetComponent<RpgGun>();
}

void RPGManager::UpdateDragSkillOnMouseDrag() {
    if (RpgGun* gun = rpgControlling_.get()) gun->LookAtMousePosition();
}

void RPGManager::ReleaseDragSkill() {
    if (RpgGun* gun = rpgControlling_.get()) {
        gun->activeShooting = true;
        rpgControlling_.reset();
    }
    Reset();
}

void RPGManager::Reset() {
    StopRoutine(drawPoints_);
    drawPoints_ = {};
    ShowArrows(false);
}

// Switched off mid-drag (a map load, another skill): the arrows must not stay on screen.
void RPGManager::OnDisable() {
    ShowArrows(false);
}

void RPGManager::ShowArrows(bool show) {
    for (size_t i = 0; i < std::size(kArrowPoints) && i < directionImages_.size(); ++i)
        if (engine::GameObject* image = directionImages_[i].get()) image->SetActive(show);
}

engine::Routine RPGManager::DrawPoints() {
    const engine::Input& input = engine::Engine::Get().input();
    startMousePos = currenMousePos = input.PointerPosition();
    co_await engine::NextFrame();
    ShowArrows(true);
    while (true) {
        currenMousePos = input.PointerPosition();
        Vec2 offset = currenMousePos - startMousePos;
        float distance = offset.Length();
        // Past the reach the arrows stop, still pointing at the finger.
        float reach = distance > kMaxArrowDistance ? kMaxArrowDistance / distance : 1;
        Vec2 end = startMousePos + offset * reach;
        float angle = std::atan2(offset.y, offset.x) * engine::kRad2Deg;
        for (size_t i = 0; i < std::size(kArrowPoints) && i < directionImages_.size(); ++i) {
            engine::GameObject* image = directionImages_[i].get();
            if (!image) continue;
            Vec2 at = Vec2::Lerp(startMousePos, end, kArrowPoints[i]);
            image->SetPosition({at.x, at.y, image->position().z});
            image->SetEulerAngles({0, 0, angle});
        }
        co_await engine::NextFrame();
    }
}
