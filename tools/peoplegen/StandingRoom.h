#pragma once

#include <vector>

#include "Footprint.h"

namespace peoplegen {

// A stretch of floor along which a person can stand and walk: clear above for the whole
// person and a little head room, and ended by walls where it is not the street.
struct Stretch {
    double y = 0;           // the floor's top
    double x0 = 0, x1 = 0;  // where the middle of the person may stand
    bool street = false;    // on the ground
    bool roomy = false;     // long enough to walk along
};

struct RoomRules {
    double groundY = -27.48;
    // The street runs this far out from the outermost block. None: people then never widen
    // the extent the map is measured by.
    double streetMargin = 0;
    // The person's box around the point its feet stand on.
    double halfWidth = 0.25, height = 2.5;
    double headRoom = 0.25, sideRoom = 0.1;
    // Shorter stretches leave no room to walk, and shorter still no room to stand.
    double walkLength = 10, standLength = 0.6;
    // Layers whose square tops are floors (building blocks, not furniture), and the layers
    // the person collides with.
    unsigned floorLayers = 0, obstacleLayers = 0;
};

// Every stretch of the map, floors upstairs first found by their merged tops, then the street.
// An upstairs stretch that runs off the end of its floor is left out: people would walk off it.
std::vector<Stretch> FreeStretches(const std::vector<Solid>& solids, const RoomRules& rules);

}  // namespace peoplegen
