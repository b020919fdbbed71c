/*
 * Answers each use of the skill by taking a tank from the pool and sending it towards the
 * pointer's world position, until the limit is reached.
 */
#include "game/skills/military/TankManager.h"

#include "game/frame/PoolManager.h"
#include "game/skills/military/Tank.h"

ENGINE_REGISTER_COMPONENT(TankManager, "TankManager")

void TankManager::ReleaseSkill() {
    CallATank();
}

void TankManager::CallATank() {
    if (numberOfTank >= kMaxTanks) return;
    PoolManager* pools = PoolManager::instance();
    if (!pools) return;
    engine::GameObject* tank = PoolManager::SpawnPool(pools->GetSkillPrefabs(PrefabsSkillName::Tank));
    if (!tank) return;
    // Counts calls, not tanks still standing, and only once a copy was obtained, so a failed spawn
    // uses up nothing.
    ++numberOfTank;
    tank->SetActive(true);
    tank->SetParent(pools->skillObjHolder());
    if (auto* control = tank->GetComponent<Tank>()) control->SpawnTank(PointerWorldPoint());
}

void TankManager::OnDisable() {
    numberOfTank = 0;
}

void TankManager::OnDestroy() {
    SkillManagerBase::OnDestroy();
    numberOfTank = 0;
}
