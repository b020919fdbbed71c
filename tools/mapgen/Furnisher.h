#pragma once

#include "Geometry.h"
#include "MapCanvas.h"
#include "Recipes.h"
#include "Rng.h"

namespace mapgen {

// The inside of a room: between the inner faces of its walls, from its floor to its ceiling.
struct RoomSpace {
    double x0, x1;
    double floorY, ceilY;
};

// Puts pieces where they stand, hang or lie, each welded to what holds it when its kind has a
// joint: floor pieces to the floor, wall pieces to the wall, lamps to the ceiling. A piece
// that does not fit is left out.
class Furnisher {
public:
    Furnisher(MapCanvas& canvas, Rng& rng) : canvas_(canvas), rng_(rng) {}

    void Furnish(const RoomRecipe& room, const RoomSpace& space);
    // Pieces standing in a row on a surface from x0 to x1, spread out with even gaps; returns
    // the width they took, gaps included. `spread` false packs them to the left.
    double StandInRow(const std::vector<PieceRecipe>& pieces, double x0, double x1, double surfaceY,
                      double maxTop, bool spread);
    // One piece of the chosen kind (its stack and what stands on it) with its left edge at
    // x; the width it took, or 0 when something is in the way.
    double Stand(const PieceRecipe& piece, NodeID kind, double x, double surfaceY, double maxTop);
    // One of the piece's kinds, by the seed, that fits; None when none does.
    NodeID Choose(const PieceRecipe& piece, double maxWidth, double maxHeight);
    // Welds a block to whatever is under its bottom centre (the ground needs no name); a kind
    // without a weld just lies on it.
    void WeldDown(int block);
    // A piece hung beside a wall face (to its right, or mirrored to its left), its top at
    // `top` if there is room, else somewhere else between floor and ceiling; false when there
    // is none.
    bool HangOnWall(const PieceRecipe& piece, double wallFaceX, bool toTheLeft, double top,
                    double floorY, double ceilY);

    // Gaps kept between pieces and from the walls.
    static constexpr double kMinGap = 0.3;
    static constexpr double kMaxGap = 1.2;

private:
    bool Mirrored(const PieceRecipe& piece);
    void HangFromCeiling(const PieceRecipe& piece, const RoomSpace& space);

    MapCanvas& canvas_;
    Rng& rng_;
};

}  // namespace mapgen
