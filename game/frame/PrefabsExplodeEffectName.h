#pragma once

#include "game/frame/EnumNames.h"

// Explosion effects. randomExplode has no template of its own: it stands for one of
// RandomExplode1-9 drawn at the moment of the explosion.
enum class PrefabsExplodeEffectName : int {
    randomExplode = 0,
    RandomExplode1 = 1,
    RandomExplode2 = 2,
    RandomExplode3 = 3,
    RandomExplode4 = 4,
    RandomExplode5 = 5,
    RandomExplode6 = 6,
    RandomExplode7 = 7,
    RandomExplode8 = 8,
    RandomExplode9 = 9,
    LavaBlockEffect = 10,
    ClusterBombEffect = 11,
    PetroDetructionEffect = 12,
    AtomBombEffect = 13,
    TankHitEffect = 14,
    ToiletLaserBurning = 15,
    ToiletLaserExplode = 16,
    K300PHitEffect = 17,
    HumanBloodEffect = 18,
};

template <>
struct EnumNames<PrefabsExplodeEffectName> {
    static constexpr size_t count = 19;
    static const std::array<std::string_view, count> names;
};
