// The state dump's view of the teleport gates: pairs open now, whether an entry waits for its
// exit, and how many things have passed through in this run.

#include "game/skills/nature/TeleportDumpSection.h"

#include "engine/core/GameObject.h"
#include "game/frame/PoolManager.h"
#include "game/frame/StateDump.h"
#include "game/skills/nature/TeleportGate.h"
#include "game/skills/nature/TeleportManager.h"

namespace {

int OpenPairs() {
    PoolManager* pools = PoolManager::instance();
    engine::GameObject* holder = pools ? pools->skillObjHolder() : nullptr;
    if (!holder) return 0;
    int open = 0;
    for (TeleportGate* gate : holder->GetComponentsInChildren<TeleportGate>())
        open += gate->isOpen();
    return open;
}

}  // namespace

void AddTeleportDumpSection() {
    StateDump::AddSection("teleport", [] {
        TeleportManager* manager = TeleportManager::instance();
        return nlohmann::ordered_json{
            {"open", OpenPairs()},
            {"waiting", manager && manager->currenTeleportGate() != nullptr},
            {"passed", TeleportGate::passedCount.value()}};
    });
}
