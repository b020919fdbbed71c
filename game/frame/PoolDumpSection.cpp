// The pools' part of the state dump: per template, copies parked, in use, and handed out so far.
#include "game/frame/PoolDumpSection.h"

#include <map>
#include <string>

#include "game/frame/StateDump.h"
#include "game/frame/PoolManager.h"

namespace {

// Summed by path: a template loaded again after the resource cache was cleared has a pool
// of its own.
nlohmann::ordered_json Pools() {
    struct Counts {
        int parked = 0, inUse = 0, handedOut = 0;
    };
    std::map<std::string, Counts> counts;
    for (const auto& [data, pool] : PoolManager::poolParten()) {
        Counts& c = counts[pool->poolPattern().source()];
        c.parked += pool->ParkedCount();
        c.inUse += pool->InUseCount();
        c.handedOut += pool->HandedOutCount();
    }
    nlohmann::ordered_json pools = nlohmann::ordered_json::object();
    for (const auto& [path, c] : counts)
        pools[path] = {{"parked", c.parked}, {"inUse", c.inUse}, {"handedOut", c.handedOut}};
    return pools;
}

}  // namespace

void AddPoolDumpSection() {
    StateDump::AddSection("pools", Pools);
}
