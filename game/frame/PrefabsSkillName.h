/*
 * Numbers the skill templates from 0 to 38 without gaps and declares their name table.
 * PrefabConfig walks from 0 to count - 1 and casts each index back to this enum, so a gap would
 * yield an index that matches no enumerator.
 */
#pragma once

#include "game/frame/EnumNames.h"

// Skill objects and skill effects, each a pooled template (see PrefabConfig for the paths).
enum class PrefabsSkillName : int {
    ClusterBomb = 0,
    ClusterMiniBombs = 1,
    AtomBomb = 2,
    TimeBomb = 3,
    RpgGun = 4,
    RpgBullet = 5,
    CruiseMissile = 6,
    ArtilleryTruck = 7,
    ArtilleryRocket = 8,
    GBU_57Bomb = 9,
    Tornado = 10,
    Volcano = 11,
    LavaBlock = 12,
    LavaBlockHitEffect = 13,
    ThunderEffect = 14,
    Worm = 15,
    ToiletMotherShip = 16,
    BlackHole = 17,
    BlackHoleSuck = 18,
    TeleportGate = 19,
    MeteoriteBlock = 20,
    MeteoriteBlockChildren = 21,
    GravityWeapon = 22,
    Vines = 23,
    NutOfVines = 24,
    BlackHoleExplodeEffect = 25,
    MeteoriteBlockExplodeEffect = 26,
    MeteoriteBlockChildrenExplodeEffect = 27,
    a10Warthog = 28,
    a10WarthogBullet = 29,
    C130Hercules = 30,
    C130HerculesBomb = 31,
    DroneBomb = 32,
    Tank = 33,
    AH64Apache = 34,
    AH64ApacheMissile = 35,
    K300PBastionTruck = 36,
    K300PBastionMissile = 37,
    K300PBastionLid = 38,
};

template <>
struct EnumNames<PrefabsSkillName> {
    // One more than the last value, 38. A new value needs a higher count and a name at the same
    // position in the table.
    static constexpr size_t count = 39;
    static const std::array<std::string_view, count> names;
};
