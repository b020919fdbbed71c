// The pools' part of the state dump: per template, copies parked and copies handed out.
#include "game/frame/PoolDumpSection.h"

#include <map>
#include <string>
#include <utility>

#include "game/frame/StateDump.h"
#include "game/frame/PoolManager.h"

namespace {

// Summed by path: a template loaded again after the resource cache was cleared has a pool
// of its own.
nlohmann::ordered_json Pools() {
    std::map<std::string, std::pair<int, int>> counts;
    for (const auto& [data, pool] : PoolManager::poolParten()) {
        auto& [parked, inUse] = counts[pool->poolPattern().source()];
        parked += pool->ParkedCount();
        inUse += pool->InUseCount();
    }
    nlohmann::ordered_json pools = nlohmann::ordered_json::object();
    for (const auto& [path, count] : counts)
        pools[path] = {{"parked", count.first}, {"inUse", count.second}};
    return pools;
}

}  // namespace

void AddPoolDumpSection() {
    StateDump::AddSection("pools", Pools);
}
