#pragma once

#include <string>
#include <vector>

#include "game/maps/SaveData.h"

namespace peoplegen {

// An axis-aligned box in world units.
struct Box {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

// The box around one solid collider of a placed block.
struct Solid {
    Box box;
    int layer = 0;
    // A box collider standing square: its top is a flat floor. Slopes and round shapes are not.
    bool flatTop = false;
};

// The solid colliders of every block of a map, placed as the map loader places them. Blocks
// are built from their templates under the engine's asset root, inactive, and measured.
// A record of an unknown kind is left out and named in `skipped`.
std::vector<Solid> MapSolids(const SaveData& map, std::vector<std::string>* skipped);

// The box around the solid colliders of the template at `path` built at the origin: for the
// human, its feet soles (y0), the top of its head (y1) and its width around the root.
Box TemplateBox(const std::string& path);

}  // namespace peoplegen
