#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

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

struct MapRecipe {
    int number = 0;
    uint64_t seed = 1;
    std::vector<LotRecipe> lots;
};

// Everything under assets/Recipes/Maps: Styles.json, Rooms.json, Buildings.json and one
// map<n>.json per built-in map. Throws with the file and key on a recipe error.
struct Recipes {
    std::map<std::string, StyleRecipe> styles;
    std::map<std::string, RoomRecipe> rooms;
    std::map<std::string, BuildingRecipe> buildings;
    std::vector<MapRecipe> maps;

    static Recipes Load(const std::string& dir);
};

}  // namespace mapgen
