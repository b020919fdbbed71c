#pragma once

#include <cstdint>

#include "BuildingBuilder.h"
#include "Recipes.h"
#include "Rng.h"
#include "StreetBuilder.h"

namespace mapgen {

// Fills a stretch of street with one district: buildings picked by the seed with a gap
// between neighbours and a street run after every few of them, until the stretch is as wide
// as asked. The town opens with a building, so the start view sees houses, not a lamp post. What stands in the streets comes from the district's runs, so
// a new kind of street object joins a district by being named in Districts.json.
class DistrictBuilder {
public:
    DistrictBuilder(BuildingBuilder& buildings, StreetBuilder& street, Rng& rng,
                    const Recipes& recipes)
        : buildings_(buildings), street_(street), rng_(rng), recipes_(recipes) {}

    // From x; returns where the district ends, at least `width` further on.
    double Build(const DistrictRecipe& district, double x, double width);

private:
    const std::string& NextBuilding(const DistrictRecipe& district);
    double Street(const DistrictRecipe& district, double x);

    BuildingBuilder& buildings_;
    StreetBuilder& street_;
    Rng& rng_;
    const Recipes& recipes_;
    size_t lastBuilding_ = SIZE_MAX;
    size_t nextStreet_ = 0;
};

}  // namespace mapgen
