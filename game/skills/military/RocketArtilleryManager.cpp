/*
 * Answers each release of the skill with one pooled truck, sent to attack the point under the
 * pointer.
 */
#include "game/skills/military/RocketArtilleryManager.h"

#include "game/frame/PoolManager.h"
#include "game/skills/military/RocketArtilleryTruck.h"

ENGINE_REGISTER_COMPONENT(RocketArtilleryManager, "RocketArtilleryManager")

void RocketArtilleryManager::ReleaseSkill() {
    CallARocketArtilleryTruck();
}

void RocketArtilleryManager::CallARocketArtilleryTruck() {
    PoolManager* pools = PoolManager::instance();
    if (!pools) return;
    engine::GameObject* truck =
        PoolManager::SpawnPool(pools->GetSkillPrefabs(PrefabsSkillName::ArtilleryTruck));
    if (!truck) return;
    truck->SetParent(pools->skillObjHolder());
    // The target is read once and passed by value, so later pointer movement does not change the
    // truck's aim.
    if (auto* launcher = truck->GetComponent<RocketArtilleryTruck>())
        launcher->SpawnTruck(PointerWorldPoint());
}
