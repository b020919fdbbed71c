#include "Furnisher.h"

#include <algorithm>
#include <cmath>

namespace mapgen {
namespace {

// How far past a block's face a point is probed to find that block.
constexpr double kProbe = 1e-3;
// Sizes add up in doubles; a piece that fits exactly must not be refused for rounding.
constexpr double kSlack = 1e-6;
// Wall pieces hang this far under the ceiling, and no higher than this above the floor.
constexpr double kBelowCeiling = 0.35;
constexpr double kWallPieceTop = 3.7;
// Lamps are tried over the middle of the room first, then this far apart; wall pieces at
// their height, then this much lower each time.
constexpr double kLampStep = 0.5;
constexpr double kHangStep = 0.25;

}  // namespace

NodeID Furnisher::Choose(const PieceRecipe& piece, double maxWidth, double maxHeight) {
    size_t first = rng_.Index(piece.kinds.size());
    for (size_t i = 0; i < piece.kinds.size(); ++i) {
        NodeID kind = piece.kinds[(first + i) % piece.kinds.size()];
        if (canvas_.Width(kind) <= maxWidth + kSlack &&
            canvas_.Height(kind) * piece.stack <= maxHeight + kSlack)
            return kind;
    }
    return NodeID::None;
}

bool Furnisher::Mirrored(const PieceRecipe& piece) {
    switch (piece.mirror) {
        case PieceRecipe::Mirror::Yes:
            return true;
        case PieceRecipe::Mirror::Random:
            return rng_.Chance(0.5);
        case PieceRecipe::Mirror::No:
            break;
    }
    return false;
}

void Furnisher::WeldDown(int block) {
    const Rect& r = canvas_.RectOf(block);
    if (r.y0 <= kGroundY + kProbe) return;
    // Welded to what is under it, or just lying on it for kinds without a weld.
    Point contact{r.centre().x, r.y0};
    for (double dx : {0.0, -r.width() / 4, r.width() / 4}) {
        int below = canvas_.BlockAt({contact.x + dx, r.y0 - kProbe});
        if (below >= 0 && below != block) {
            canvas_.Weld(block, below, {contact.x + dx, r.y0});
            return;
        }
    }
}

double Furnisher::Stand(const PieceRecipe& piece, NodeID kind, double x, double surfaceY,
                        double maxTop) {
    double w = canvas_.Width(kind), h = canvas_.Height(kind);
    double centreX = x + w / 2;
    if (!canvas_.Free(Rect::FromBottom(centreX, surfaceY, w, h * piece.stack))) return 0;
    bool mirror = Mirrored(piece);
    double bottom = surfaceY;
    int topBlock = -1;
    for (int i = 0; i < piece.stack; ++i, bottom += h) {
        topBlock = canvas_.Place(kind, centreX, bottom, MapCanvas::Turn::None, mirror);
        WeldDown(topBlock);
    }
    if (!piece.top.empty()) {
        const Rect& r = canvas_.RectOf(topBlock);
        // What stands on a piece may reach its edges, but not past them.
        StandInRow(piece.top, r.x0 - kMinGap, r.x1 + kMinGap, r.y1, maxTop, true);
    }
    return w;
}

double Furnisher::StandInRow(const std::vector<PieceRecipe>& pieces, double x0, double x1,
                             double surfaceY, double maxTop, bool spread) {
    // Choose first, then drop from the end what does not fit, then share out the room left.
    std::vector<std::pair<const PieceRecipe*, NodeID>> row;
    double total = 0;
    for (const PieceRecipe& p : pieces) {
        NodeID kind = Choose(p, x1 - x0 - 2 * kMinGap, maxTop - surfaceY);
        if (kind == NodeID::None) continue;
        row.push_back({&p, kind});
        total += canvas_.Width(kind);
    }
    auto needed = [&] { return total + kMinGap * static_cast<double>(row.size() + 1); };
    while (!row.empty() && needed() > x1 - x0 + kSlack) {
        total -= canvas_.Width(row.back().second);
        row.pop_back();
    }
    if (row.empty()) return 0;
    double gap = spread ? std::clamp((x1 - x0 - total) / static_cast<double>(row.size() + 1),
                                     kMinGap, kMaxGap)
                        : kMinGap;
    double x = x0 + gap;
    for (auto& [piece, kind] : row) {
        Stand(*piece, kind, x, surfaceY, maxTop);
        x += canvas_.Width(kind) + gap;
    }
    return x - x0;
}

bool Furnisher::HangOnWall(const PieceRecipe& piece, double wallFaceX, bool toTheLeft, double top,
                           double floorY, double ceilY) {
    NodeID kind = Choose(piece, 1e9, ceilY - floorY);
    if (kind == NodeID::None) return false;
    double w = canvas_.Width(kind), h = canvas_.Height(kind);
    double centreX = toTheLeft ? wallFaceX - w / 2 : wallFaceX + w / 2;
    // Where it was asked for, else just under the ceiling, else lower down over what stands
    // against the wall.
    std::vector<double> tops{top, ceilY - kHangStep / 5};
    for (double t = top - kHangStep; t - h >= floorY; t -= kHangStep) tops.push_back(t);
    for (double t : tops) {
        if (t > ceilY || t - h < floorY || !canvas_.Free(Rect::FromBottom(centreX, t - h, w, h)))
            continue;
        double probeX = toTheLeft ? wallFaceX + kProbe : wallFaceX - kProbe;
        int wall = canvas_.BlockAt({probeX, t - h / 2});
        if (wall < 0) continue;
        int block = canvas_.Place(kind, centreX, t - h, MapCanvas::Turn::None, toTheLeft);
        canvas_.Weld(block, wall, {wallFaceX, t - h / 2});
        return true;
    }
    return false;
}

void Furnisher::HangFromCeiling(const PieceRecipe& piece, const RoomSpace& space) {
    NodeID kind = Choose(piece, space.x1 - space.x0 - 2 * kMinGap, space.ceilY - space.floorY);
    if (kind == NodeID::None) return;
    double w = canvas_.Width(kind), h = canvas_.Height(kind);
    double middle = (space.x0 + space.x1) / 2;
    for (double shift = 0; shift < (space.x1 - space.x0) / 2; shift += kLampStep)
        for (double x : {middle + shift, middle - shift}) {
            Rect r = Rect::FromBottom(x, space.ceilY - h, w, h);
            if (r.x0 < space.x0 + kMinGap || r.x1 > space.x1 - kMinGap || !canvas_.Free(r))
                continue;
            int above = canvas_.BlockAt({x, space.ceilY + kProbe});
            if (above < 0) continue;
            int block = canvas_.Place(kind, x, space.ceilY - h);
            canvas_.Weld(block, above, {x, space.ceilY});
            return;
        }
}

void Furnisher::Furnish(const RoomRecipe& room, const RoomSpace& space) {
    StandInRow(room.floor, space.x0, space.x1, space.floorY, space.ceilY, true);
    double top = std::min(space.ceilY - kBelowCeiling, space.floorY + kWallPieceTop);
    for (size_t i = 0; i < room.wall.size() && i < 2; ++i) {
        bool right = i == 1;
        HangOnWall(room.wall[i], right ? space.x1 : space.x0, right, top, space.floorY,
                   space.ceilY);
    }
    for (const PieceRecipe& lamp : room.ceiling) HangFromCeiling(lamp, space);
}

}  // namespace mapgen
