// The state dump's view of the vines: the nuts out, the blocks covered and those crushed.

#include "game/skills/nature/VinesDumpSection.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/frame/StateDump.h"
#include "game/skills/nature/NutOfVinesManager.h"
#include "game/skills/nature/VinesSpearManager.h"
#include "game/world/BlockBase.h"

namespace {

// Standing blocks that carry vines.
int CoveredBlocks() {
    // Each block adds its IIsHolderVines answer as 0 or 1. Without a current engine the count
    // stays 0.
    int covered = 0;
    if (engine::Engine* e = engine::Engine::Current())
        for (const auto& root : e->roots())
            for (BlockBase* block : root->GetComponentsInChildren<BlockBase>())
                covered += block->IIsHolderVines();
    return covered;
}

// Counts read from a manager fall back to 0 when it does not exist, while planted and crushed are
// static and need no instance. The toCrush figure is the list's length, so a block listed twice
// counts twice.
nlohmann::ordered_json Vines() {
    const NutOfVinesManager* nuts = NutOfVinesManager::instance();
    const VinesSpearManager* vines = VinesSpearManager::instance();
    return {{"planted", NutOfVinesManager::nutsPlanted.value()},
            {"nuts", nuts ? nuts->ActiveNuts() : 0},
            {"covered", CoveredBlocks()},
            {"spreading", vines ? vines->vinesWailSpear.size() : 0},
            {"toCrush", vines ? vines->dameByVines.size() : 0},
            {"crushed", VinesSpearManager::crushedByVines.value()}};
}

}  // namespace

// Hands over the function itself, not its result, so the counts are taken when the dump calls it.
void AddVinesDumpSection() {
    StateDump::AddSection("vines", Vines);
}
