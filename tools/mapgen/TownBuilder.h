#pragma once

#include "MapCanvas.h"
#include "Recipes.h"

namespace mapgen {

// Lays a map's lots along the street, left to right, the whole town centred on x = 0.
class TownBuilder {
public:
    // Throws when a recipe asks for something that cannot stand.
    static MapCanvas Build(const MapRecipe& map, const Recipes& recipes,
                           const BlockCatalog& catalog);
};

}  // namespace mapgen
