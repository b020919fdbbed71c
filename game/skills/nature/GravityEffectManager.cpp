/*
 * Turns a released tap into a pooled gravity weapon. ReleaseSkill runs the base handling and then
 * CreateGravityArea, which limits the rate, takes a weapon from the pool and starts its process at
 * ground level.
 */
#include "game/skills/nature/GravityEffectManager.h"

#include "engine/render/Camera.h"
#include "game/frame/PoolManager.h"
#include "game/skills/nature/GravityEffect.h"
#include "game/world/GroundLayer.h"

ENGINE_REGISTER_COMPONENT(GravityEffectManager, "GravityEffectManager")

void GravityEffectManager::ReleaseSkill() {
    SkillManagerBase::ReleaseSkill();
    CreateGravityArea();
}

void GravityEffectManager::CreateGravityArea() {
    float now = engine::Time::time;
    if (now < lastTimeCreateGravity + kTapInterval) return;
    PoolManager* pools = PoolManager::instance();
    engine::Camera* camera = engine::Camera::main();
    if (!pools || !camera) return;
    // Set only once the pools and the camera are found, so a tap that fails for lack of them
    // doesn't use up the interval.
    lastTimeCreateGravity = now;
    engine::Vec2 pointer = engine::Engine::Get().input().PointerPosition();
    // The tap's height is dropped; y comes from the ground layer.
    float x = camera->ScreenToWorldPoint({pointer.x, pointer.y, 0}).x;
    engine::GameObject* weapon =
        PoolManager::SpawnPool(pools->GetSkillPrefabs(PrefabsSkillName::GravityWeapon));
    if (!weapon) return;
    weapon->SetParent(pools->skillObjHolder());
    weapon->SetActive(true);
    engine::Vec3 ground{x, GroundLayer::GetGroundYPos(), 0};
    if (auto* gravity = weapon->GetComponent<GravityEffect>())
        gravity->RenovationProcess(ground.xy());
    weapon->SetPosition(ground);
}
