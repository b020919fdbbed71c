/*
 * Lays out a map twice: a trial run from x = 0 measures the town, and a second run starts where
 * that measure puts the middle at 0. LayOut walks the lots from left to right, each builder
 * returning the x where the next lot begins, and adds the district after them.
 */
#include "TownBuilder.h"

#include <algorithm>

#include "BuildingBuilder.h"
#include "DistrictBuilder.h"
#include "Rng.h"
#include "StreetBuilder.h"

namespace mapgen {

namespace {

MapCanvas LayOut(const MapRecipe& map, const Recipes& recipes, const BlockCatalog& catalog,
                 double left) {
    MapCanvas canvas(catalog);
    // One generator serves the whole map, so its draws must keep their order: one more draw early
    // on changes what follows.
    Rng rng(map.seed);
    BuildingBuilder buildings(canvas, rng, recipes);
    StreetBuilder street(canvas, rng);
    double x = left;
    for (const LotRecipe& lot : map.lots) {
        switch (lot.what) {
            case LotRecipe::What::Gap:
                x += lot.gap;
                break;
            case LotRecipe::What::Building:
                x = buildings.Build(recipes.buildings.at(lot.building), x, lot.storeys, lot.bays);
                break;
            case LotRecipe::What::Props:
                x = street.Build(lot.props, x);
                break;
        }
    }
    if (!map.district.empty()) {
        DistrictBuilder district(buildings, street, rng, recipes);
        x = district.Build(recipes.districts.at(map.district), x, map.width);
    }
    // The canvas keeps a reference to the catalog, which must outlive it.
    return canvas;
}

}  // namespace

// Laid out once to measure, then again centred on x = 0, where the camera starts; the seed
// makes both the same town.
MapCanvas TownBuilder::Build(const MapRecipe& map, const Recipes& recipes,
                             const BlockCatalog& catalog) {
    MapCanvas trial = LayOut(map, recipes, catalog, 0);
    // Starting from 0 takes in the point where the layout began, so a gap before the first block
    // counts as part of the town. Boxes from -3 to 41 give a start of -19, and the town then runs
    // from -22 to 22.
    double minX = 0, maxX = 0;
    for (size_t i = 0; i < trial.size(); ++i) {
        minX = std::min(minX, trial.RectOf(static_cast<int>(i)).x0);
        maxX = std::max(maxX, trial.RectOf(static_cast<int>(i)).x1);
    }
    return LayOut(map, recipes, catalog, -(minX + maxX) / 2);
}

}  // namespace mapgen
