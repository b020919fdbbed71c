/*
 * Lays buildings and street runs from left to right, each step taking the x where the last one
 * ended. Random draws come from one shared generator, so adding, dropping or reordering a draw
 * changes everything laid out after it.
 */
#include "DistrictBuilder.h"

#include <optional>

namespace mapgen {

const std::string& DistrictBuilder::NextBuilding(const DistrictRecipe& district) {
    size_t n = district.buildings.size();
    size_t pick = rng_.Index(n);
    // Steps 1 to n - 1 places on, so a repeat turns into one of the others: with n = 4 and pick 2,
    // the result is 3, 0 or 1.
    if (n > 1 && pick == lastBuilding_) pick = (pick + 1 + rng_.Index(n - 1)) % n;
    lastBuilding_ = pick;
    return district.buildings[pick];
}

double DistrictBuilder::Street(const DistrictRecipe& district, double x) {
    if (district.streets.empty()) return x;
    const auto& run = district.streets[nextStreet_++ % district.streets.size()];
    return street_.Build(run, x);
}

double DistrictBuilder::Build(const DistrictRecipe& district, double x, double width) {
    const double end = x + width;
    for (int built = 0; x < end; ++built) {
        if (built > 0 && built % district.streetEvery == 0)
            x = Street(district, x + rng_.Range(district.gap.first, district.gap.second));
        x += rng_.Range(district.gap.first, district.gap.second);
        std::optional<int> storeys;
        // Both ends are included: 2 to 4 draws 2 + 0, 1 or 2.
        if (district.storeys.second > 0)
            storeys = district.storeys.first +
                      static_cast<int>(rng_.Index(district.storeys.second -
                                                  district.storeys.first + 1));
        const std::string& name = NextBuilding(district);
        x = buildings_.Build(recipes_.buildings.at(name), x, storeys, std::nullopt);
    }
    return Street(district, x + rng_.Range(district.gap.first, district.gap.second));
}

}  // namespace mapgen
