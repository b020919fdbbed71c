#pragma once

#include <vector>

#include "Furnisher.h"
#include "MapCanvas.h"
#include "Recipes.h"
#include "Rng.h"

namespace mapgen {

// What stands on the street between buildings, left to right: vehicles, containers, garden
// walls of welded blocks, lamp posts with their lamp, plain gaps.
class StreetBuilder {
public:
    StreetBuilder(MapCanvas& canvas, Rng& rng) : canvas_(canvas), furnisher_(canvas, rng) {}

    // From x; returns where the run ends.
    double Build(const std::vector<PropRecipe>& props, double x);

    // Space left after each prop.
    static constexpr double kGap = 0.8;

private:
    double Lamp(const PropRecipe& lamp, double x);

    MapCanvas& canvas_;
    Furnisher furnisher_;
};

}  // namespace mapgen
