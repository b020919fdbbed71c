// The explosions' part of the state dump: how many went off, by kind, and the pooled effects
// out of their pools right now, by name.
#include "game/skills/ExplosionDumpSections.h"

#include <map>
#include <string>
#include <string_view>

#include "game/frame/PoolManager.h"
#include "game/frame/StateDump.h"
#include "game/skills/BombBase.h"

namespace {

constexpr std::string_view kEffectFolder = "Effects/";

nlohmann::ordered_json ExplosionsByKind() {
    nlohmann::ordered_json kinds = nlohmann::ordered_json::object();
    for (const auto& [kind, count] : BombBase::explosionsByKind.value()) kinds[kind] = count;
    return kinds;
}

// Adds up pools by their path below the effect folder: two pools of "Effects/Smoke" with 3 and 2
// copies out give Smoke 5. A pool with none out adds no entry, so idle effects are absent rather
// than 0.
std::map<std::string, int> EffectsInUse() {
    std::map<std::string, int> inUse;
    for (const auto& [data, pool] : PoolManager::poolParten()) {
        std::string_view path = pool->poolPattern().source();
        if (!path.starts_with(kEffectFolder)) continue;
        if (int n = pool->InUseCount()) inUse[std::string(path.substr(kEffectFolder.size()))] += n;
    }
    return inUse;
}

nlohmann::ordered_json Effects() {
    // ordered_json keeps insertion order and the map is sorted, so the names come out sorted.
    nlohmann::ordered_json effects = nlohmann::ordered_json::object();
    for (const auto& [name, count] : EffectsInUse()) effects[name] = count;
    return effects;
}

// Sums the same map that Effects lists, so the two sections agree as long as the pools do not
// change in between.
nlohmann::ordered_json EffectsInUseCount() {
    int total = 0;
    for (const auto& [name, count] : EffectsInUse()) total += count;
    return total;
}

}  // namespace

void AddExplosionDumpSections() {
    // Functions are passed, not values, so each count is read when its section is called.
    StateDump::AddSection("explosions", [] { return BombBase::explosionCount.value(); });
    StateDump::AddSection("explosionsByKind", ExplosionsByKind);
    StateDump::AddSection("effectsInUse", EffectsInUseCount);
    StateDump::AddSection("effects", Effects);
}
