/*
 * Finds where a person can stand, working only on the measured boxes of a map. Floors gathers the
 * flat tops, joins neighbours on one level and adds the street last. FreeStretches samples each
 * floor from left to right, asks Clear at each point whether a person fits, and turns each run of
 * clear points into a Stretch if it is long enough and, upstairs, walled at both ends.
 */
#include "StandingRoom.h"

#include <algorithm>
#include <cmath>

namespace peoplegen {
namespace {

// Tops this close are one floor: slabs laid edge to edge.
constexpr double kSameLevel = 0.02;
constexpr double kJoinGap = 0.05;
// Feet start a hair above the floor, so the floor itself never counts as in the way.
constexpr double kLift = 0.05;
// Distance between sampled points, so a stretch may end up to this much short of the real
// obstacle.
constexpr double kStep = 0.1;

struct Floor {
    double y, x0, x1;
    bool street;
};

bool InLayers(unsigned mask, int layer) {
    return (mask >> (layer & 31)) & 1u;
}

std::vector<Floor> Floors(const std::vector<Solid>& solids, const RoomRules& rules) {
    std::vector<Floor> tops;
    // Starting from 0 keeps x = 0 within the street, even for a map without solids.
    double minX = 0, maxX = 0;
    for (const Solid& s : solids) {
        minX = std::min(minX, s.box.x0);
        maxX = std::max(maxX, s.box.x1);
        if (s.flatTop && InLayers(rules.floorLayers, s.layer) && s.box.y1 > rules.groundY + 0.5)
            tops.push_back({s.box.y1, s.box.x0, s.box.x1, false});
    }
    // By level, then from the left; tops within a hair of each other share a level.
    auto level = [](const Floor& f) { return std::lround(f.y / kSameLevel); };
    // Whole-number levels give the sort a consistent order: tops at 3.004 and 3.008 are both level
    // 150, so x0 decides.
    std::sort(tops.begin(), tops.end(), [&](const Floor& a, const Floor& b) {
        return level(a) != level(b) ? level(a) < level(b) : a.x0 < b.x0;
    });
    std::vector<Floor> floors;
    for (const Floor& f : tops) {
        // Relies on the sort above: only the last floor can touch the next top. Slabs from 0 to 2
        // and 2.04 to 5 become one floor from 0 to 5; the max keeps a short slab lying within a
        // longer one from cutting it back.
        if (!floors.empty() && level(floors.back()) == level(f) &&
            f.x0 <= floors.back().x1 + kJoinGap)
            floors.back().x1 = std::max(floors.back().x1, f.x1);
        else
            floors.push_back(f);
    }
    floors.push_back({rules.groundY, minX - rules.streetMargin, maxX + rules.streetMargin, true});
    return floors;
}

bool Clear(const std::vector<Solid>& solids, const RoomRules& rules, double x, double y) {
    double half = rules.halfWidth + rules.sideRoom;
    Box person{x - half, y + kLift, x + half, y + kLift + rules.height + rules.headRoom};
    for (const Solid& s : solids)
        if (InLayers(rules.obstacleLayers, s.layer) && s.box.Overlaps(person)) return false;
    return true;
}

}  // namespace

std::vector<Stretch> FreeStretches(const std::vector<Solid>& solids, const RoomRules& rules) {
    std::vector<Stretch> stretches;
    for (const Floor& floor : Floors(solids, rules)) {
        double first = floor.x0 + rules.halfWidth, last = floor.x1 - rules.halfWidth;
        // A floor narrower than the person makes this zero or less, and no stretch comes of it.
        int samples = static_cast<int>(std::floor((last - first) / kStep)) + 1;
        int start = -1;
        bool startsAtWall = false;
        // Runs one step past the last sample, which counts as blocked, to close a run that reaches
        // the floor's end.
        for (int i = 0; i <= samples; ++i) {
            bool clear = i < samples && Clear(solids, rules, first + i * kStep, floor.y);
            if (clear && start < 0) {
                start = i;
                // A run that begins at the first sample has no obstacle before it, only the
                // floor's edge; the same goes for the end.
                startsAtWall = i > 0;
            } else if (!clear && start >= 0) {
                bool endsAtWall = i < samples;
                Stretch s{floor.y, first + start * kStep, first + (i - 1) * kStep, floor.street};
                s.roomy = s.x1 - s.x0 >= rules.walkLength;
                bool walled = floor.street || (startsAtWall && endsAtWall);
                if (walled && s.x1 - s.x0 >= rules.standLength) stretches.push_back(s);
                start = -1;
            }
        }
    }
    return stretches;
}

}  // namespace peoplegen
