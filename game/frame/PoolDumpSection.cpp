// The pools' part of the state dump: per template, copies parked and copies handed out.

#include "app/StateDump.h"
#include "game/frame/PoolManager.h"

namespace {

nlohmann::ordered_json Pools() {
    nlohmann::ordered_json pools = nlohmann::ordered_json::object();
    for (const auto& [data, pool] : PoolManager::poolParten())
        pools[pool->poolPattern().source()] = {{"parked", pool->ParkedCount()},
                                               {"inUse", pool->InUseCount()}};
    return pools;
}

const bool registered = [] {
    StateDump::AddSection("pools", Pools);
    return true;
}();

}  // namespace
