#pragma once

#include <cstdint>
#include <string>

#include "game/frame/EnumNames.h"

// The looks of a room's back wall. Map files name them in "iD" beside the block kinds, so the
// names are part of the map format: append new looks, never rename one.
enum class BackWallKind : int32_t {
    BackWallPlaster = 0,
    BackWallWallpaper = 1,
    BackWallBrick = 2,
    BackWallTiles = 3,
    BackWallWindow = 4,
    BackWallConcrete = 5,
    BackWallWood = 6,
    BackWallStone = 7,
};

template <>
struct EnumNames<BackWallKind> {
    static constexpr size_t count = 8;
    static const std::array<std::string_view, count> names;
};

// "BackWall/" followed by the look's name.
std::string BackWallTemplatePath(BackWallKind kind);
