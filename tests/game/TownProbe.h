#pragma once

#include <algorithm>

#include "engine/core/Layers.h"
#include "engine/physics/Physics2D.h"
#include "game/frame/TagAndLayerHolder.h"
#include "game/maps/MapManager.h"
#include "game/people/CageBase.h"
#include "game/people/HumanControl.h"
#include "game/world/BlockBase.h"
#include "game/world/GroundLayer.h"

// Points of the loaded town found by looking down on it, so that scenario tests aim at a
// building or an open square of whatever map they load rather than at one layout's numbers.
namespace town_probe {

inline int BuildingMask() { return TagAndLayerHolder::GetBuildingBlockLayer(); }
inline int GroundMask() { return engine::Layers::GetMask({TagAndLayerHolder::groundLayerMask}); }

// The top of whatever stands at x (a block or the ground), looking down from high up.
inline engine::RaycastHit2D LookDown(float x, int mask) {
    return engine::Physics2D::Raycast({x, 60}, {0, -1}, 200, mask);
}

// How high the blocks at x reach above the ground; 0 where nothing stands.
inline float HeightAt(float x) {
    engine::RaycastHit2D hit = LookDown(x, BuildingMask());
    return hit.collider ? std::max(0.0f, hit.point.y - GroundLayer::GetGroundYPos()) : 0.0f;
}

// The x of the highest roof in [from, to], in steps of `step`.
inline float HighestRoofX(float from, float to, float step = 0.5f) {
    float bestX = from, bestY = -1e9f;
    for (float x = from; x <= to; x += step) {
        engine::RaycastHit2D hit = LookDown(x, BuildingMask());
        if (hit.collider && hit.point.y > bestY) bestX = x, bestY = hit.point.y;
    }
    return bestX;
}

// A stretch of street, [x0, x1].
struct Span {
    float x0 = 0, x1 = 0;
    float Middle() const { return (x0 + x1) / 2; }
    float Width() const { return x1 - x0; }
};

// The first stretch in [from, to] where the blocks stand at least `tall` high all along for
// at least `wide` units: a building, not a lamp or a parked car. Width 0 when there is none.
inline Span FirstBuilding(float from, float to, float tall = 6, float wide = 3) {
    constexpr float kStep = 0.25f;
    Span run{from, from};
    bool in = false;
    for (float x = from; x <= to; x += kStep) {
        if (HeightAt(x) >= tall) {
            if (!in) run.x0 = x, in = true;
            run.x1 = x;
        } else if (in) {
            if (run.Width() >= wide) return run;
            in = false;
        }
    }
    return in && run.Width() >= wide ? run : Span{};
}

// The widest stretch in [from, to] with nothing of `mask` below it: no building by default.
inline Span WidestOpenGround(float from, float to, int mask = BuildingMask()) {
    constexpr float kStep = 0.25f;
    Span best, run{from, from};
    bool in = false;
    for (float x = from; x <= to; x += kStep) {
        if (!LookDown(x, mask).collider) {
            if (!in) run.x0 = x, in = true;
            run.x1 = x;
            if (run.Width() > best.Width()) best = run;
        } else {
            in = false;
        }
    }
    return best;
}

// The x nearest `around` with nothing but the ground below it for `clear` units each side.
inline float OpenGroundX(float around, float clear = 2) {
    auto open = [&](float x) {
        for (float dx = -clear; dx <= clear; dx += 0.25f)
            if (LookDown(x + dx, BuildingMask()).collider) return false;
        return true;
    };
    for (float d = 0; d < 80; d += 0.5f) {
        if (open(around + d)) return around + d;
        if (open(around - d)) return around - d;
    }
    return around;
}

// Takes the map's blocks standing in [x0, x1] out of the world, with the cages and people among
// them: an open field in front of a building for weapons whose flight a nearer building would
// cut short. Returns how many blocks went.
inline int ClearBlocks(float x0, float x1) {
    MapManager* map = MapManager::instance();
    if (!map || !map->LoadFromFile) return 0;
    auto clear = [&](auto* thing) {
        float x = thing->gameObject()->position().x;
        if (x < x0 || x > x1) return false;
        thing->gameObject()->SetActive(false);
        return true;
    };
    int cleared = 0;
    for (BlockBase* block : map->LoadFromFile->GetComponentsInChildren<BlockBase>())
        cleared += clear(block);
    // The crowd's cages and people upstairs would hang on where their floors were.
    for (CageBase* cage : map->LoadFromFile->GetComponentsInChildren<CageBase>()) clear(cage);
    for (HumanControl* human : map->LoadFromFile->GetComponentsInChildren<HumanControl>())
        clear(human);
    return cleared;
}

}  // namespace town_probe
