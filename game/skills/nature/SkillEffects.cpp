/*
 * Puts pooled effects into the world and plays sounds for the skills. Dirt picks its prefab and
 * goes through Place, so the effects switch governs it too; Play does not consult that switch.
 */
#include "game/skills/nature/SkillEffects.h"

#include "game/frame/PoolManager.h"
#include "game/shell/GameManager.h"
#include "game/ui/AudioManager.h"

engine::GameObject* SkillEffects::Place(const engine::ObjectTemplate& effect, engine::Vec2 at) {
    PoolManager* pools = PoolManager::instance();
    // Tested before SpawnPool, so no copy is taken from the pool while effects are off.
    if (!pools || !GameManager::effectIsOn()) return nullptr;
    engine::GameObject* copy = PoolManager::SpawnPool(effect);
    if (!copy) return nullptr;
    copy->SetPosition({at.x, at.y, 0});
    copy->SetActive(true);
    copy->SetParent(pools->effectHolder());
    return copy;
}

engine::GameObject* SkillEffects::Dirt(engine::Vec2 at) {
    PoolManager* pools = PoolManager::instance();
    // The prefab lookup itself needs the pools, so the test inside Place would come too late.
    if (!pools) return nullptr;
    return Place(pools->GetBuildingEffectPrefabs(PrefabsBuildingEffectName::DirtFromBuildingBreak3),
                 at);
}

void SkillEffects::Play(audioEnum sound) {
    if (AudioManager* audio = AudioManager::instance()) audio->PlaySound(sound);
}
