/*
 * Turns an accepted tap into a pooled volcano at the tapped x and starts its eruption. The volcano
 * then runs by itself; the manager keeps only the time of the last call.
 */
#include "game/skills/nature/VolcanoManager.h"

#include "engine/render/Camera.h"
#include "game/frame/PoolManager.h"
#include "game/skills/nature/Volcano.h"
#include "game/ui/AudioManager.h"

ENGINE_REGISTER_COMPONENT(VolcanoManager, "VolcanoManager")

void VolcanoManager::ReleaseSkill() {
    SkillManagerBase::ReleaseSkill();
    CallAVolcano();
}

void VolcanoManager::CallAVolcano() {
    float now = engine::Time::time;
    // The start value is the lowest float, so the first tap passes.
    if (now < lastTimeCallVolcano + kTapInterval) return;
    PoolManager* pools = PoolManager::instance();
    engine::Camera* camera = engine::Camera::main();
    if (!pools || !camera) return;
    // Set only once pool and camera are found, so a tap that fails there does not start the wait.
    lastTimeCallVolcano = now;
    engine::Vec2 pointer = engine::Engine::Get().input().PointerPosition();
    float x = camera->ScreenToWorldPoint({pointer.x, pointer.y, 0}).x;
    if (engine::GameObject* g =
            PoolManager::SpawnPool(pools->GetSkillPrefabs(PrefabsSkillName::Volcano))) {
        g->SetParent(pools->skillObjHolder());
        // The root stays at ground zero; only the cone below it moves.
        g->SetPosition({x, 0, 0});
        g->SetActive(true);
        if (auto* volcano = g->GetComponent<Volcano>()) volcano->CallAEruptions();
    }
    if (AudioManager* audio = AudioManager::instance()) audio->PlaySound(audioEnum::QuakeVocalo);
}
