// The state dump's view of the black hole, the gravity weapon, the worm and the mothership:
// what they have done over the run, and the worms still out (worms are not pooled).
#include "game/skills/nature/SupernaturalDumpSections.h"

#include "game/frame/StateDump.h"
#include "game/skills/nature/BlackHoleSuck.h"
#include "game/skills/nature/GravityEffect.h"
#include "game/skills/nature/HeadOfWormEating.h"
#include "game/skills/nature/ToiletMotherShipControl.h"
#include "game/skills/nature/WormManager.h"

namespace {

// Counts the references in wormActive that still lead to a worm. The list may keep entries whose
// worm is gone, so its size alone would be too high. Without a manager the answer is 0.
int LiveWorms() {
    WormManager* manager = WormManager::instance();
    if (!manager) return 0;
    int live = 0;
    for (const auto& worm : manager->wormActive)
        if (worm.get()) ++live;
    return live;
}

}  // namespace

// Registers one function per section. The numbers are read inside those functions, so each call
// reports the values of that moment and not those at registration. The counters belong to the
// classes, so a section can be written even when no such object is in the world. The ordered JSON
// type keeps the keys in the order written here.
void AddSupernaturalDumpSections() {
    StateDump::AddSection("blackHole", [] {
        return nlohmann::ordered_json{{"swallowed", BlackHoleSuck::swallowedCount.value()},
                                      {"thrownBack", BlackHoleSuck::thrownBackCount.value()}};
    });
    StateDump::AddSection("gravityWeapon", [] {
        return nlohmann::ordered_json{{"cycles", GravityEffect::cyclesRun.value()},
                                      {"loosened", GravityEffect::blocksLoosened.value()},
                                      {"highestLift", GravityEffect::highestLift.value()}};
    });
    StateDump::AddSection("worm", [] {
        // "alive" is counted afresh on each call, while the two beside it are running totals and
        // can be above zero with no worm left.
        return nlohmann::ordered_json{{"alive", LiveWorms()},
                                      {"bites", HeadOfWormEating::bites.value()},
                                      {"damage", HeadOfWormEating::damageDealt.value()}};
    });
    StateDump::AddSection("mothership", [] {
        return nlohmann::ordered_json{
            {"laserHits", ToiletMotherShipControl::laserHits.value()},
            {"laserExplosions", ToiletMotherShipControl::laserExplosions.value()},
            {"flownOff", ToiletMotherShipControl::shipsFlownOff.value()}};
    });
}
