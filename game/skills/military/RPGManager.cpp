/*
 * Runs one aiming drag from start to release. The start takes a launcher from the pool and keeps
 * it in rpgControlling_, each drag update turns that launcher, and the release arms it and lets it
 * go. The arrows follow in a separate routine that Reset stops.
 */
#include "game/skills/military/RPGManager.h"

#include "engine/render/Camera.h"
#include "game/frame/PoolManager.h"
#include "game/skills/military/RpgGun.h"

ENGINE_REGISTER_COMPONENT(RPGManager, "RPGManager")

using engine::Vec2;

void RPGManager::InitInStart() {
    SkillManagerBase::InitInStart();
    arrows_.Collect();
}

void RPGManager::StartDragSkillProcess() {
    // Stops the routine of an earlier drag, so that two of them never move the same arrows.
    StopRoutine(drawPoints_);
    drawPoints_ = StartRoutine(arrows_.Follow(startMousePos, currenMousePos, kMaxArrowDistance));

    PoolManager* pools = PoolManager::instance();
    engine::Camera* camera = engine::Camera::main();
    if (!pools || !camera) return;
    engine::GameObject* gun =
        PoolManager::SpawnPool(pools->GetSkillPrefabs(PrefabsSkillName::RpgGun));
    if (!gun) return;
    Vec2 pointer = engine::Engine::Get().input().PointerPosition();
    engine::Vec3 world = camera->ScreenToWorldPoint({pointer.x, pointer.y, 0});
    // Placed before activation, because RpgGun::OnEnable aims from the position it finds.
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
        // From here the gun fires from its own Update, and later drags no longer turn it.
        gun->activeShooting = true;
        rpgControlling_.reset();
    }
    Reset();
}

void RPGManager::Reset() {
    StopRoutine(drawPoints_);
    drawPoints_ = {};
    arrows_.Show(false);
}

// Switched off mid-drag (a map load, another skill): the arrows must not stay on screen.
void RPGManager::OnDisable() {
    arrows_.Show(false);
}
