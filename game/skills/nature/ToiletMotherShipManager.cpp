/*
 * Spawns a pooled mothership for a released tap and sends it to the tapped world point. From there
 * the ship flies, attacks and returns to the pool by itself.
 */
#include "game/skills/nature/ToiletMotherShipManager.h"

#include "engine/render/Camera.h"
#include "game/frame/PoolManager.h"
#include "game/skills/nature/ToiletMotherShipControl.h"

ENGINE_REGISTER_COMPONENT(ToiletMotherShipManager, "ToiletMotherShipManager")

void ToiletMotherShipManager::ReleaseSkill() {
    SkillManagerBase::ReleaseSkill();
    CallToiletMotherShip();
}

void ToiletMotherShipManager::CallToiletMotherShip() {
    float now = engine::Time::time;
    if (now < lastTimeSpawnToiletMotherShip + kTapInterval) return;
    PoolManager* pools = PoolManager::instance();
    engine::Camera* camera = engine::Camera::main();
    if (!pools || !camera) return;
    // Stamped before the spawn, so a tap that yields no ship still starts the interval.
    lastTimeSpawnToiletMotherShip = now;
    engine::GameObject* ship =
        PoolManager::SpawnPool(pools->GetSkillPrefabs(PrefabsSkillName::ToiletMotherShip));
    if (!ship) return;
    // AttackThisPos uses parts that the ship finds in Awake, so activation comes first.
    ship->SetActive(true);
    ship->SetParent(pools->skillObjHolder());
    engine::Vec2 pointer = engine::Engine::Get().input().PointerPosition();
    engine::Vec3 world = camera->ScreenToWorldPoint({pointer.x, pointer.y, 0});
    if (auto* control = ship->GetComponent<ToiletMotherShipControl>())
        control->AttackThisPos(world.xy());
}
