#pragma once

#include "game/frame/EnumNames.h"

// The skills the player can choose; `none` while nothing is chosen. Stored and scripted by name.
enum class SkillID : int {
    none = 0,
    rpg = 1,
    atomBomb = 2,
    C4 = 3,
    CruiseMissile = 4,
    rocketArtillery = 5,
    GBU_57 = 6,
    ClusterBomb = 7,
    Tornado = 8,
    Quake = 9,
    Volcano = 10,
    Thunder = 11,
    Tsunami = 12,
    Fire = 13,
    BlackHole = 14,
    Meteorite = 15,
    Teleport = 16,
    GravityEffect = 17,
    NutOfVines = 18,
    KingKong = 19,
    Gozilla = 20,
    Worm = 21,
    ToiletMotherShip = 22,
    A10Warthog = 23,
    C130Hercules = 24,
    Tank = 25,
    DroneBomb = 26,
    AH64Apache = 27,
    K300PBastion = 28,
};

template <>
struct EnumNames<SkillID> {
    static constexpr size_t count = 29;
    static const std::array<std::string_view, count> names;
};
