/*
 * Explosion effect names in enum order. Entry 0 gets no path, and entries 1 to 9 are the ones a
 * random draw picks; a shifted entry would pair values with the wrong templates.
 */
#include "game/frame/PrefabsExplodeEffectName.h"

const std::array<std::string_view, EnumNames<PrefabsExplodeEffectName>::count>
    EnumNames<PrefabsExplodeEffectName>::names = std::to_array<std::string_view>(
        {"randomExplode", "RandomExplode1", "RandomExplode2", "RandomExplode3", "RandomExplode4",
         "RandomExplode5", "RandomExplode6", "RandomExplode7", "RandomExplode8", "RandomExplode9",
         "LavaBlockEffect", "ClusterBombEffect", "PetroDetructionEffect", "AtomBombEffect",
         "TankHitEffect", "ToiletLaserBurning", "ToiletLaserExplode", "K300PHitEffect",
         "HumanBloodEffect"});
