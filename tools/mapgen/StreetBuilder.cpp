/*
 * Sets a run of props on the ground from left to right, moving x along as it goes. Build handles
 * gaps and pieces itself and leaves lamp posts to Lamp, while the Furnisher chooses the kinds and
 * puts up the pieces. Both methods work with left edges, whereas MapCanvas::Place wants a centre.
 */
#include "StreetBuilder.h"

#include <stdexcept>

#include "game/frame/EnumNames.h"

namespace mapgen {
namespace {

// Nothing in a map reaches this high: the camera never shows above it.
constexpr double kSky = 40;

}  // namespace

double StreetBuilder::Lamp(const PropRecipe& lamp, double x) {
    double postWidth = canvas_.Width(lamp.post);
    int post = canvas_.Place(lamp.post, x + postWidth / 2, kGroundY);
    if (!lamp.link.empty()) canvas_.WeldToName(post, lamp.link);
    const Rect& r = canvas_.RectOf(post);
    // Copied because `r` points into the canvas's block list, which may move when the lamp is
    // added.
    double face = r.x1;
    NodeID kind = furnisher_.Choose(lamp.piece, 1e9, r.height());
    // A lamp that finds no place is left out and the post alone counts. With a post 0.4 wide at x
    // = 10 and a lamp 0.6 wide the result is 11, without the lamp 10.4.
    if (kind == NodeID::None ||
        !furnisher_.HangOnWall(lamp.piece, face, false, r.y1, kGroundY, r.y1))
        return face;
    return face + canvas_.Width(kind);
}

double StreetBuilder::Build(const std::vector<PropRecipe>& props, double x) {
    for (const PropRecipe& p : props) {
        switch (p.what) {
            case PropRecipe::What::Gap:
                // A gap adds only its own length: after a piece 3 wide at 0, a gap of 2 puts the
                // next prop at 3 + 0.8 + 2 = 5.8.
                x += p.gap;
                continue;
            case PropRecipe::What::Lamp:
                x = Lamp(p, x) + kGap;
                continue;
            case PropRecipe::What::Piece:
                break;
        }
        NodeID kind = furnisher_.Choose(p.piece, 1e9, kSky - kGroundY);
        if (kind == NodeID::None || furnisher_.Stand(p.piece, kind, x, kGroundY, kSky) == 0)
            throw std::runtime_error("no room on the street for " +
                                     std::string(EnumName(p.piece.kinds.front())));
        x += canvas_.Width(kind) + kGap;
    }
    return x;
}

}  // namespace mapgen
