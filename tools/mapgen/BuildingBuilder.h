#pragma once

#include <optional>

#include "Furnisher.h"
#include "MapCanvas.h"
#include "Recipes.h"
#include "Rng.h"

namespace mapgen {

// Raises a building as a real one stands: each storey's columns on the floor below (the
// ground floor's held by the ground), a row of slabs on the columns' tops welded to the
// column under their left end or to the slab before, then the rooms furnished, the roof, the
// outside pieces and the stairs up to the first floor. It stops short of the storeys asked for
// where one more would load a weld past what it bears.
class BuildingBuilder {
public:
    BuildingBuilder(MapCanvas& canvas, Rng& rng, const Recipes& recipes)
        : canvas_(canvas), furnisher_(canvas, rng), recipes_(recipes) {}

    // With its left edge (stairs included) at `left`; returns its right edge. The lot may
    // change the number of storeys or bays.
    double Build(const BuildingRecipe& building, double left, std::optional<int> storeys,
                 std::optional<int> bays);

private:
    MapCanvas& canvas_;
    Furnisher furnisher_;
    const Recipes& recipes_;
};

}  // namespace mapgen
