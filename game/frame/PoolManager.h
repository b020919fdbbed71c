#pragma once

#include <map>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/resources/ObjectTemplate.h"
#include "game/frame/BaseSingleton.h"
#include "game/frame/Pool.h"
#include "game/frame/PrefabInfo.h"
#include "game/frame/PrefabsBuildingEffectName.h"
#include "game/frame/PrefabsBuildingName.h"
#include "game/frame/PrefabsExplodeEffectName.h"
#include "game/frame/PrefabsSkillName.h"

// Names the game's templates and keeps one pool of ready-made copies per template. The first
// manager lives for the whole run: a reloaded play scene's manager hands its work back to it
// and goes. Pooled objects are parked under three holders, which a refresh empties between
// maps: pooled copies go back to their pools, anything else there (debris) is destroyed.
class PoolManager : public BaseSingleton<PoolManager> {
public:
    using PoolMap = std::map<const engine::ObjectTemplate::Data*, std::unique_ptr<Pool>>;

    const char* TypeName() const override { return "PoolManager"; }
    void Awake() override;

    engine::GameObject* effectHolder() const { return effectHolder_.get(); }
    engine::GameObject* skillObjHolder() const { return skillObjHolder_.get(); }
    engine::GameObject* breakPartHolder() const { return breakPartHolder_.get(); }

    const engine::ObjectTemplate& GetSkillPrefabs(PrefabsSkillName type);
    const engine::ObjectTemplate& GetBuildingEffectPrefabs(PrefabsBuildingEffectName type);
    const engine::ObjectTemplate& GetBuildingPrefabs(PrefabsBuildingName type);
    const engine::ObjectTemplate& GetExplodeEffect(PrefabsExplodeEffectName type);
    // One of RandomExplode1-9, each as likely.
    const engine::ObjectTemplate& GetRandomExplodeEffect();

    // An inactive copy that keeps whatever parent it had; the caller places, parents and
    // activates it. Null for an empty template.
    static engine::GameObject* SpawnPool(const engine::ObjectTemplate& poolPattern);
    // Parks a pooled copy (deactivated, under its current parent); anything else leaves the
    // world at once and is freed at the end of the frame. An inactive copy is parked only when
    // forced, so an ordinary despawn never parks twice.
    static void Despawn(engine::GameObject* obj, bool _forceDespawn = false);
    static void CreateReadyPool(const engine::ObjectTemplate& _poolPattern, int _sll,
                                engine::GameObject* _parent);
    // The template's pool, made on first use; null for an empty template.
    static Pool* Init(const engine::ObjectTemplate& poolPattern);
    static const PoolMap& poolParten();

    void RefreshPool();
    void LoadPrefabsFromResource();
    void CreateDefaultSllPool();

private:
    static PoolMap& Pools();

    engine::Ref<engine::GameObject> effectHolder_;
    engine::Ref<engine::GameObject> skillObjHolder_;
    engine::Ref<engine::GameObject> breakPartHolder_;
    std::map<PrefabsSkillName, PrefabInfo> dictPrefabsSkill;
    std::map<PrefabsBuildingEffectName, PrefabInfo> dictPrefabsBuildingEffect;
    std::map<PrefabsBuildingName, PrefabInfo> dictPrefabsBuilding;
    std::map<PrefabsExplodeEffectName, PrefabInfo> dictPrefabsExplodeEffect;
};
