/*
 * Lists the looks' names in the order of their enum values, and builds paths such as
 * "BackWall/BackWallBrick" from them.
 */
#include "game/world/BackWallKind.h"

const std::array<std::string_view, EnumNames<BackWallKind>::count>
    EnumNames<BackWallKind>::names = std::to_array<std::string_view>(
        {"BackWallPlaster", "BackWallWallpaper", "BackWallBrick", "BackWallTiles",
         "BackWallWindow", "BackWallConcrete", "BackWallWood", "BackWallStone"});

std::string BackWallTemplatePath(BackWallKind kind) {
    return "BackWall/" + std::string(EnumName(kind));
}
