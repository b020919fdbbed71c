// The destructible world's part of the state dump: blocks, their joints, debris and fire.
#include "game/world/WorldDumpSections.h"

#include <cmath>
#include <functional>

#include "game/frame/StateDump.h"
#include "engine/core/Engine.h"
#include "engine/physics/FixedJoint2D.h"
#include "game/maps/MapManager.h"
#include "game/world/BackWall.h"
#include "game/world/BlockBase.h"
#include "game/world/BrockenPart.h"

namespace {

template <class T>
void ForEachComponent(const std::function<void(T&)>& fn) {
    engine::Engine* e = engine::Engine::Current();
    if (!e) return;
    for (const auto& root : e->roots())
        root->ForEachInTree([&](engine::GameObject& g) {
            for (T* c : g.GetComponents<T>()) fn(*c);
        });
}

nlohmann::ordered_json Blocks() {
    // "cracked" counts the blocks still standing with their cracked look.
    int total = 0, active = 0, cracked = 0, broken = 0;
    ForEachComponent<BlockBase>([&](BlockBase& b) {
        ++total;
        active += b.gameObject()->activeInHierarchy();
        cracked += b.isCracked && !b.isBroken;
        broken += b.isBroken;
    });
    // To a tenth of a millimetre: a town that stands still drifts well under a centimetre.
    MapManager* map = MapManager::instance();
    double drift = map ? std::round(map->blockDrift.Max() * 1e4) / 1e4 : 0;
    return {{"total", total},   {"active", active},  {"cracked", cracked},
            {"broken", broken}, {"maxDrift", drift}};
}

nlohmann::ordered_json Joints() {
    // The blocks' own welds: holding a standing block, or broken by load or cut by a skill.
    int intact = 0, broken = 0;
    ForEachComponent<BlockBase>([&](BlockBase& b) {
        if (b.isJointBreak)
            ++broken;
        else if (b.fj2() && b.fj2()->enabled() && b.gameObject()->activeInHierarchy())
            ++intact;
    });
    return {{"intact", intact}, {"broken", broken}};
}

nlohmann::ordered_json Debris() {
    int solid = 0, ghost = 0;
    ForEachComponent<BrockenPart>([&](BrockenPart& p) {
        if (!p.gameObject()->activeInHierarchy()) return;
        (p.isGhost() ? ghost : solid) += 1;
    });
    return {{"solid", solid}, {"ghost", ghost}};
}

nlohmann::ordered_json Burning() {
    int burning = 0;
    ForEachComponent<ObjectBase>([&](ObjectBase& o) { burning += o.isBurning; });
    return burning;
}

// Rooms' back walls: standing whole, darkened by damage to their room, or gone with it.
nlohmann::ordered_json BackWalls() {
    int total = 0, damaged = 0, open = 0;
    ForEachComponent<BackWall>([&](BackWall& w) {
        ++total;
        damaged += w.state() == BackWall::State::Damaged;
        open += w.state() == BackWall::State::Open;
    });
    return {{"total", total}, {"damaged", damaged}, {"open", open}};
}

}  // namespace

void AddWorldDumpSections() {
    StateDump::AddSection("blocks", Blocks);
    StateDump::AddSection("joints", Joints);
    StateDump::AddSection("debris", Debris);
    StateDump::AddSection("burning", Burning);
    StateDump::AddSection("backWalls", BackWalls);
}
