#pragma once

#include "game/frame/EnumNames.h"

// Effects thrown by blocks: dust of a break, flames, vines.
enum class PrefabsBuildingEffectName : int {
    DirtFromBuildingBreak1 = 0,
    DirtFromBuildingBreak2 = 1,
    DirtFromBuildingBreak3 = 2,
    DirtThroughBuilding = 3,
    DirtByBulletHitBuilding = 4,
    FireBurnBuilding = 5,
    PetroDetructionEffect = 6,
    VinesEffect = 7,
};

template <>
struct EnumNames<PrefabsBuildingEffectName> {
    static constexpr size_t count = 8;
    static const std::array<std::string_view, count> names;
};
