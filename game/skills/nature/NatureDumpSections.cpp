// The nature skills' part of the state dump: whether the ground is quaking and how many blocks
// stand near it.
#include "game/skills/nature/NatureDumpSections.h"

#include "game/frame/StateDump.h"
#include "game/world/GroundLayer.h"

namespace {

nlohmann::ordered_json Quake() {
    GroundLayer* ground = GroundLayer::instance();
    if (!ground) return nullptr;
    return {{"running", ground->earthquakeRunning()},
            {"blocksNearGround", ground->buildingsNearGround.size()}};
}

}  // namespace

void AddNatureDumpSections() {
    StateDump::AddSection("quake", Quake);
}
