/*
 * Takes copies from the pools for skills and puts them in place. Both Spawn overloads end in
 * SpawnSkill, while SpawnEffect has its own path because it uses another holder and obeys the
 * effects setting. Each of them can return null, so callers must check.
 */
#include "game/skills/SkillObjects.h"

#include <optional>

#include "engine/core/GameObject.h"
#include "game/frame/PoolManager.h"
#include "game/shell/GameManager.h"

using engine::GameObject;

namespace {

GameObject* SpawnSkill(PrefabsSkillName name, engine::Vec3 position,
                       std::optional<engine::Quat> rotation) {
    PoolManager* pools = PoolManager::instance();
    if (!pools) return nullptr;
    GameObject* copy = PoolManager::SpawnPool(pools->GetSkillPrefabs(name));
    if (!copy) return nullptr;
    if (rotation)
        copy->SetPositionAndRotation(position, *rotation);
    else
        copy->SetPosition(position);
    // The copy is placed first, so whatever runs on activation sees the new position.
    copy->SetActive(true);
    copy->SetParent(pools->skillObjHolder());
    return copy;
}

}  // namespace

GameObject* SkillObjects::Spawn(PrefabsSkillName name, engine::Vec3 position) {
    return SpawnSkill(name, position, std::nullopt);
}

GameObject* SkillObjects::Spawn(PrefabsSkillName name, engine::Vec3 position,
                                engine::Quat rotation) {
    return SpawnSkill(name, position, rotation);
}

GameObject* SkillObjects::SpawnEffect(PrefabsBuildingEffectName name, engine::Vec3 position,
                                      engine::Quat rotation) {
    PoolManager* pools = PoolManager::instance();
    // With effects off no copy leaves the pool, so null is an ordinary result here and not a
    // failure.
    if (!pools || !GameManager::effectIsOn()) return nullptr;
    GameObject* effect = PoolManager::SpawnPool(pools->GetBuildingEffectPrefabs(name));
    if (!effect) return nullptr;
    effect->SetPositionAndRotation(position, rotation);
    effect->SetParent(pools->effectHolder());
    effect->SetActive(true);
    return effect;
}
