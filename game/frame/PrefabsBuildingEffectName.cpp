/*
 * Building effect names in enum order; resource paths are built from them, so both spelling and
 * position matter.
 */
#include "game/frame/PrefabsBuildingEffectName.h"

const std::array<std::string_view, EnumNames<PrefabsBuildingEffectName>::count>
    EnumNames<PrefabsBuildingEffectName>::names = std::to_array<std::string_view>(
        {"DirtFromBuildingBreak1", "DirtFromBuildingBreak2", "DirtFromBuildingBreak3",
         "DirtThroughBuilding", "DirtByBulletHitBuilding", "FireBurnBuilding",
         "PetroDetructionEffect", "VinesEffect"});
