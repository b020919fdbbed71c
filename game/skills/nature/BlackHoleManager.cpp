/*
 * Opens a pooled black hole under the pointer on each use of the skill, with no limit on their
 * number. Without a pool manager or a main camera nothing happens.
 */
#include "game/skills/nature/BlackHoleManager.h"

#include "engine/render/Camera.h"
#include "game/frame/PoolManager.h"
#include "game/skills/nature/BlackHoleSuck.h"
#include "game/ui/AudioManager.h"

ENGINE_REGISTER_COMPONENT(BlackHoleManager, "BlackHoleManager")

void BlackHoleManager::ReleaseSkill() {
    SkillManagerBase::ReleaseSkill();
    CallABlackHole();
}

void BlackHoleManager::CallABlackHole() {
    PoolManager* pools = PoolManager::instance();
    engine::Camera* camera = engine::Camera::main();
    if (!pools || !camera) return;
    engine::GameObject* hole =
        PoolManager::SpawnPool(pools->GetSkillPrefabs(PrefabsSkillName::BlackHole));
    if (!hole) return;
    hole->SetParent(pools->skillObjHolder());
    hole->SetActive(true);
    engine::Vec2 pointer = engine::Engine::Get().input().PointerPosition();
    // The pointer is in screen pixels and must be converted through the camera; only x and y are
    // kept, so the hole lies at depth 0.
    engine::Vec3 world = camera->ScreenToWorldPoint({pointer.x, pointer.y, 0});
    hole->SetPosition({world.x, world.y, 0});
    if (AudioManager* audio = AudioManager::instance()) audio->PlaySound(audioEnum::BlackHole);
}
