/*
 * Turns enum values into templates and templates into pooled copies. The lookup dictionaries and
 * holders belong to the manager object, while the pools sit in one static map that the static
 * spawn and despawn calls share. Awake must fill the dictionaries and find the holders before it
 * builds the ready pools, which need both.
 */
#include "game/frame/PoolManager.h"

#include <vector>

#include "engine/core/Random.h"
#include "game/frame/HelperFuction.h"
#include "game/frame/PoolMember.h"
#include "game/frame/PrefabConfig.h"

using engine::GameObject;
using engine::ObjectTemplate;

ENGINE_REGISTER_COMPONENT(PoolManager, "PoolManager")

namespace {

// Stores paths only; a template is loaded when Lookup first asks its PrefabInfo for it. Clearing
// first discards old entries, which emplace would otherwise keep.
template <class E>
void FillInfos(std::map<E, PrefabInfo>& dict, const std::map<E, std::string>& paths) {
    dict.clear();
    for (const auto& [value, path] : paths) dict.emplace(value, PrefabInfo(path));
}

// Every caller names a value that has a path; an empty template answers the others.
template <class E>
const ObjectTemplate& Lookup(std::map<E, PrefabInfo>& dict, E type) {
    // Static because the result is returned by reference and must outlive the call.
    static const ObjectTemplate none;
    auto it = dict.find(type);
    return it == dict.end() ? none : it->second.ObjectPrefab();
}

}  // namespace

void PoolManager::Awake() {
    // A later manager stops here, so it neither fills dictionaries of its own nor adds another set
    // of ready copies to the shared pools.
    if (PoolManager* first = instance(); first && first != this) {
        first->RefreshPool();
        GameObject::Destroy(gameObject());
        return;
    }
    BaseSingleton::Awake();
    gameObject()->DontDestroyOnLoad();
    effectHolder_ = HelperFuction::FindFirstChildWithName(gameObject(), "effectHolder");
    skillObjHolder_ = HelperFuction::FindFirstChildWithName(gameObject(), "skillObjHolder");
    breakPartHolder_ = HelperFuction::FindFirstChildWithName(gameObject(), "breakPartHolder");
    LoadPrefabsFromResource();
    CreateDefaultSllPool();
}

const ObjectTemplate& PoolManager::GetSkillPrefabs(PrefabsSkillName type) {
    return Lookup(dictPrefabsSkill, type);
}

const ObjectTemplate& PoolManager::GetBuildingEffectPrefabs(PrefabsBuildingEffectName type) {
    return Lookup(dictPrefabsBuildingEffect, type);
}

const ObjectTemplate& PoolManager::GetBuildingPrefabs(PrefabsBuildingName type) {
    return Lookup(dictPrefabsBuilding, type);
}

const ObjectTemplate& PoolManager::GetExplodeEffect(PrefabsExplodeEffectName type) {
    return Lookup(dictPrefabsExplodeEffect, type);
}

const ObjectTemplate& PoolManager::GetRandomExplodeEffect() {
    // The upper bound is exclusive: the draw gives 1 to 9, leaving out randomExplode (0) and
    // LavaBlockEffect (10).
    return GetExplodeEffect(static_cast<PrefabsExplodeEffectName>(engine::Random::Range(1, 10)));
}

PoolManager::PoolMap& PoolManager::Pools() {
    static PoolMap pools;
    return pools;
}

const PoolManager::PoolMap& PoolManager::poolParten() {
    return Pools();
}

Pool* PoolManager::Init(const ObjectTemplate& poolPattern) {
    if (!poolPattern) return nullptr;
    // The key is the address of the template's data, so templates that share the data share a
    // pool. The index operator adds an empty slot for a new key, and the next line fills it.
    auto& slot = Pools()[poolPattern.data().get()];
    if (!slot) slot = std::make_unique<Pool>(poolPattern);
    return slot.get();
}

GameObject* PoolManager::SpawnPool(const ObjectTemplate& poolPattern) {
    Pool* pool = Init(poolPattern);
    return pool ? pool->HandOut() : nullptr;
}

void PoolManager::Despawn(GameObject* obj, bool _forceDespawn) {
    if (!obj) return;
    auto* member = obj->GetComponent<PoolMember>();
    if (!member || !member->myPool) {
        GameObject::DeactivateAndDestroy(obj);
        return;
    }
    if (!obj->activeSelf() && !_forceDespawn) return;
    obj->SetActive(false);
    member->myPool->Park(obj);
}

void PoolManager::CreateReadyPool(const ObjectTemplate& _poolPattern, int _sll,
                                  GameObject* _parent) {
    Pool* pool = Init(_poolPattern);
    if (!pool) return;
    // Each call adds _sll copies on top of those already parked: two calls with 20 leave 40. A
    // copy that can't be made ends the loop, keeping the earlier ones.
    for (int i = 0; i < _sll; ++i) {
        GameObject* copy = pool->CreateCopy();
        if (!copy) return;
        copy->SetParent(_parent);
        pool->Park(copy);
    }
}

void PoolManager::RefreshPool() {
    for (GameObject* holder : {effectHolder(), breakPartHolder(), skillObjHolder()}) {
        if (!holder) continue;
        // The children are listed first because Despawn can take an unpooled child out of the
        // holder, which would shift the indices during the walk.
        std::vector<GameObject*> children;
        for (size_t i = 0; i < holder->childCount(); ++i) children.push_back(holder->GetChild(i));
        // Unforced, so copies already parked under the holder are inactive and get skipped instead
        // of being stacked again.
        for (GameObject* child : children) Despawn(child, false);
    }
}

void PoolManager::LoadPrefabsFromResource() {
    FillInfos(dictPrefabsSkill, PrefabConfig::PrefabSkillPath());
    FillInfos(dictPrefabsBuildingEffect, PrefabConfig::PrefabBuildingEffectPath());
    FillInfos(dictPrefabsBuilding, PrefabConfig::PrefabPartsBuildingPath());
    FillInfos(dictPrefabsExplodeEffect, PrefabConfig::PrefabExplodeEffectPath());
}

void PoolManager::CreateDefaultSllPool() {
    using enum PrefabsBuildingEffectName;
    CreateReadyPool(GetBuildingEffectPrefabs(DirtFromBuildingBreak1), 20, effectHolder());
    CreateReadyPool(GetBuildingEffectPrefabs(DirtFromBuildingBreak2), 20, effectHolder());
    CreateReadyPool(GetBuildingEffectPrefabs(DirtFromBuildingBreak3), 10, effectHolder());
}
