#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/world/BackWallKind.h"
#include "game/world/NodeID.h"

namespace mapgen {

// A piece of furniture or a prop: one kind out of `kinds`, chosen by the map's seed, with
// what stands on it.
struct PieceRecipe {
    std::vector<NodeID> kinds;
    // Faces the other way (negative x scale); "random" picks per piece.
    enum class Mirror { No, Yes, Random } mirror = Mirror::No;
    std::vector<PieceRecipe> top;
    // Copies stacked on one another, each standing on the last.
    int stack = 1;
};

struct RoomRecipe {
    std::vector<PieceRecipe> floor;
    // Hung on the left wall's inner face, then on the right one's, facing into the room.
    std::vector<PieceRecipe> wall;
    // Hung from the ceiling over the middle of the room.
    std::vector<PieceRecipe> ceiling;
    // The room's back wall, when the room has its own (tiles in a kitchen); otherwise one of
    // its building's style.
    std::optional<BackWallKind> backWall;
};

// The frame's materials: columns standing on each floor, slabs (columns' kind turned on
// their side) spanning between them, and panes in place of the outer columns as windows.
struct StyleRecipe {
    NodeID column = NodeID::None;
    NodeID slab = NodeID::None;
    NodeID window = NodeID::None;
    // Floors whose outer columns are windows: "none", "upper" (all but the ground floor), "all".
    std::string windowFloors = "none";
    // Columns stacked per storey.
    int storeyBlocks = 1;
    // The back walls its rooms may have, one picked per room.
    std::vector<BackWallKind> backWalls;
};

struct RoomSpan {
    std::string room;
    int bays = 1;
};

struct OutsideRecipe {
    PieceRecipe piece;
    int floor = 0;
    bool right = true;
};

struct BuildingRecipe {
    std::string style;
    int bays = 1;
    // Ground floor first. Past the last listed floor, the upper floors repeat in turn.
    std::vector<std::vector<RoomSpan>> floors;
    int storeys = 1;
    // However many storeys a lot or a district asks for: halls without inner columns sway.
    int maxStoreys = 1000;
    // A long stair up the outside to the first floor: "", "left" or "right".
    std::string stairs;
    std::vector<OutsideRecipe> outside;
    std::vector<PieceRecipe> roof;
    std::optional<std::string> windowFloors;
};

// A run of things standing on the street: pieces, welded stacks, lamp posts, gaps.
struct PropRecipe {
    enum class What { Piece, Lamp, Gap } what = What::Piece;
    PieceRecipe piece;
    // Lamps: the post and what hangs at its top.
    NodeID post = NodeID::WoodenPoles;
    // A link name that no block has: the post is held by the ground through the fallback.
    std::string link;
    double gap = 0;
};

struct LotRecipe {
    enum class What { Gap, Building, Props } what = What::Gap;
    double gap = 0;
    std::string building;
    std::optional<int> storeys;
    std::optional<int> bays;
    std::vector<PropRecipe> props;
};

// A kind of neighbourhood: the buildings it is made of and what stands in its streets. A map
// of a district is laid out by DistrictBuilder, building after building, a street run between
// some of them, until the town is as wide as the map asks.
struct DistrictRecipe {
    // Picked by the seed, never the same one twice running.
    std::vector<std::string> buildings;
    // The storeys each building is given, drawn from [first, second]; 0 keeps its own.
    std::pair<int, int> storeys{0, 0};
    // Runs of street objects, used in turn: one after every `streetEvery` buildings.
    std::vector<std::vector<PropRecipe>> streets;
    int streetEvery = 2;
    // Space between neighbours, drawn from [first, second].
    std::pair<double, double> gap{1, 2.5};
};

struct MapRecipe {
    int number = 0;
    uint64_t seed = 1;
    // Either a district laid out to a width, after the lots if there are any...
    std::string district;
    double width = 0;
    // ...or lots, left to right.
    std::vector<LotRecipe> lots;
};

// Everything under assets/Recipes/Maps: Styles.json, Rooms.json, Buildings.json,
// Districts.json and one
// map<n>.json per built-in map. Throws with the file and key on a recipe error.
struct Recipes {
    std::map<std::string, StyleRecipe> styles;
    std::map<std::string, RoomRecipe> rooms;
    std::map<std::string, BuildingRecipe> buildings;
    std::map<std::string, DistrictRecipe> districts;
    std::vector<MapRecipe> maps;

    static Recipes Load(const std::string& dir);
};

}  // namespace mapgen
