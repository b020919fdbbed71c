/*
 * Spawns a pooled launcher truck on release, puts it under the shared skill holder and sends it
 * off with the pointer's world position. Without a PoolManager or a truck the tap does nothing.
 */
#include "game/skills/military/K300PBastionManager.h"

#include "game/frame/PoolManager.h"
#include "game/skills/military/K300PTruck.h"

ENGINE_REGISTER_COMPONENT(K300PBastionManager, "K300PBastionManager")

void K300PBastionManager::ReleaseSkill() {
    CallAK300PManagerTruck();
}

void K300PBastionManager::CallAK300PManagerTruck() {
    PoolManager* pools = PoolManager::instance();
    if (!pools) return;
    engine::GameObject* truck =
        PoolManager::SpawnPool(pools->GetSkillPrefabs(PrefabsSkillName::K300PBastionTruck));
    if (!truck) return;
    truck->SetParent(pools->skillObjHolder());
    if (auto* launcher = truck->GetComponent<K300PTruck>()) launcher->SpawnTruck(PointerWorldPoint());
}
