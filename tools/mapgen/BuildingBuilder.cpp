#include "BuildingBuilder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <vector>

namespace mapgen {
namespace {

using Turn = MapCanvas::Turn;

constexpr double kProbe = 1e-3;
// Wall pieces outside hang this far under the ceiling, and no higher than this above the floor.
constexpr double kBelowCeiling = 0.35;
constexpr double kOutsidePieceTop = 3.7;

struct Floor {
    double bottom, ceiling;
    double leftFace, rightFace;
};

struct Room {
    int first, last;  // the columns at its ends
    const RoomRecipe* recipe;
};

// The rooms of storey k: the listed floors in turn, then the upper ones over again.
const std::vector<RoomSpan>& LayoutOf(const BuildingRecipe& b, int k) {
    int n = static_cast<int>(b.floors.size());
    if (k < n) return b.floors[k];
    return n == 1 ? b.floors[0] : b.floors[1 + (k - 1) % (n - 1)];
}

// One of the style's back walls for the room at `left` on storey k. Drawn from the room's
// place rather than the map's random stream, so the rest of the town lays out as before.
BackWallKind PickBackWall(const StyleRecipe& style, double left, int k) {
    Rng pick(static_cast<uint64_t>(std::llround(left * 100)) * 31 + static_cast<uint64_t>(k));
    return style.backWalls[pick.Index(style.backWalls.size())];
}

}  // namespace

double BuildingBuilder::Build(const BuildingRecipe& b, double left, std::optional<int> storeys,
                              std::optional<int> bays) {
    const StyleRecipe& style = recipes_.styles.at(b.style);
    const int bayCount = bays.value_or(b.bays);
    const int storeyCount = std::min(storeys.value_or(b.storeys), b.maxStoreys);
    if (bayCount < 1 || storeyCount < 1)
        throw std::runtime_error("a building needs bays and storeys");
    const std::string& windowFloors = b.windowFloors.value_or(style.windowFloors);
    const double columnHeight = canvas_.Height(style.column);
    const double bay = canvas_.Width(style.slab, Turn::Quarter);
    // Panes stand one on another where a column would be, as many as make its height.
    int panesPerColumn = 0;
    if (style.window != NodeID::None) {
        double n = columnHeight / canvas_.Height(style.window);
        if (std::abs(n - std::round(n)) < 1e-6) panesPerColumn = static_cast<int>(std::round(n));
    }
    const bool windows = panesPerColumn > 0;
    const double stairWidth = b.stairs.empty() ? 0 : canvas_.Width(NodeID::WoodenStairLong);

    // Room on the left for the stairs and for what hangs outside the left wall.
    double leftOverhang = b.stairs == "left" ? stairWidth : 0;
    for (const OutsideRecipe& o : b.outside)
        if (!o.right)
            for (NodeID kind : o.piece.kinds)
                leftOverhang = std::max(leftOverhang, canvas_.Width(kind));
    const double frameLeft = left + leftOverhang;
    const size_t firstBlock = canvas_.size();
    std::vector<double> columnX(bayCount + 1);
    for (int i = 0; i <= bayCount; ++i)
        columnX[i] = frameLeft + canvas_.Width(style.column) / 2 + i * bay;

    std::vector<Floor> floors;
    // The top block of each weight-bearing column line so far.
    std::map<int, int> columnBelow;
    double y = kGroundY;
    const double storeyHeight =
        style.storeyBlocks * columnHeight + canvas_.Height(style.slab, Turn::Quarter);
    for (int k = 0; k < storeyCount && y + storeyHeight <= kHighestRoof; ++k) {
        const size_t storeyStart = canvas_.size();
        // Columns stand at both ends and between rooms.
        const auto& layout = LayoutOf(b, k);
        std::map<int, NodeID> columns{{0, style.column}, {bayCount, style.column}};
        std::vector<Room> rooms;
        // A floor wider than its listed rooms repeats them: a room never spans more bays than
        // listed, so no slab hangs further from a column than its room allows.
        for (int at = 0, s = 0; at < bayCount; ++s) {
            const RoomSpan& span = layout[s % layout.size()];
            int end = std::min(bayCount, at + std::max(1, span.bays));
            rooms.push_back({at, end, &recipes_.rooms.at(span.room)});
            columns[end] = style.column;
            at = end;
        }
        bool windowFloor = windows && (windowFloors == "all" || (windowFloors == "upper" && k > 0));
        if (windowFloor) columns[0] = columns[bayCount] = style.window;

        // Columns run through the floors, each welded to the column under the slab it stands
        // on, so the weight goes straight down the column lines. Window panes stand in the
        // line like columns and carry the floors above them: a tall front hung from its inner
        // columns alone would sag onto the panes and tear them off.
        std::map<int, int> columnTop;
        for (auto& [i, kind] : columns) {
            const bool pane = kind == style.window && kind != style.column;
            double bottom = y;
            int below = -1;
            if (auto c = columnBelow.find(i); c != columnBelow.end()) below = c->second;
            const int count = style.storeyBlocks * (pane ? panesPerColumn : 1);
            for (int s = 0; s < count; ++s, bottom += canvas_.Height(kind)) {
                int block = canvas_.Place(kind, columnX[i], bottom);
                if (below < 0 && k > 0) {
                    // The slab under it whose end it stands on, looking inwards.
                    double inwards = i < bayCount ? kProbe : -kProbe;
                    below = canvas_.BlockAt({columnX[i] + inwards, bottom - kProbe}, 0);
                    if (below < 0) throw std::runtime_error("a column with no floor under it");
                }
                if (below >= 0) canvas_.Weld(block, below, {columnX[i], bottom});
                below = block;
            }
            columnTop[i] = below;
        }

        // Slabs lie on the columns' tops and hold on towards the room's end columns, the left
        // half towards the left and the right half towards the right, so none hangs further
        // from a column than half the room.
        const double ceiling = y + style.storeyBlocks * columnHeight;
        const double slabMiddle = ceiling + canvas_.Height(style.slab, Turn::Quarter) / 2;
        std::vector<int> slabs(bayCount);
        for (int i = 0; i < bayCount; ++i)
            slabs[i] = canvas_.Place(style.slab, columnX[i] + bay / 2, ceiling, Turn::Quarter);
        for (const Room& r : rooms) {
            int half = (r.first + r.last + 1) / 2;
            for (int i = r.first; i < half; ++i)
                if (i == r.first)
                    canvas_.Weld(slabs[i], columnTop.at(i), {columnX[i], ceiling});
                else
                    canvas_.Weld(slabs[i], slabs[i - 1], {columnX[i], slabMiddle});
            for (int i = half; i < r.last; ++i)
                if (i == r.last - 1)
                    canvas_.Weld(slabs[i], columnTop.at(i + 1), {columnX[i + 1], ceiling});
                else
                    canvas_.Weld(slabs[i], slabs[i + 1], {columnX[i + 1], slabMiddle});
        }

        auto halfWidth = [&](int i) { return canvas_.Width(columns.at(i)) / 2; };
        for (const Room& r : rooms)
            furnisher_.Furnish(*r.recipe, {columnX[r.first] + halfWidth(r.first),
                                           columnX[r.last] - halfWidth(r.last), y, ceiling});
        // The building rises only as high as its welds bear.
        if (k > 0 && !canvas_.OverloadedWelds(MapCanvas::kWeldShare).empty()) {
            canvas_.Truncate(storeyStart);
            break;
        }
        // Each bay of a room gets its piece of the room's back wall, between the faces of
        // the columns round it, so a hole in one bay shows there alone.
        for (const Room& r : rooms) {
            const BackWallKind look = r.recipe->backWall.value_or(
                PickBackWall(style, columnX[r.first], k));
            for (int i = r.first; i < r.last; ++i) {
                double x0 = columnX[i] + (columns.contains(i) ? halfWidth(i) : 0);
                double x1 = columnX[i + 1] - (columns.contains(i + 1) ? halfWidth(i + 1) : 0);
                canvas_.AddBackWall(look, {x0, y, x1, ceiling});
            }
        }
        floors.push_back(
            {y, ceiling, columnX[0] - halfWidth(0), columnX[bayCount] + halfWidth(bayCount)});
        columnBelow = std::move(columnTop);
        y = ceiling + canvas_.Height(style.slab, Turn::Quarter);
    }

    // What stands on the roof and hangs outside goes too if the welds cannot bear it.
    const size_t extrasStart = canvas_.size();
    if (!b.roof.empty())
        furnisher_.StandInRow(b.roof, columnX[0], columnX[bayCount], y, y + 2 * columnHeight, true);
    for (const OutsideRecipe& o : b.outside) {
        if (o.floor >= storeyCount) continue;
        const Floor& f = floors[o.floor];
        double top = std::min(f.ceiling - kBelowCeiling, f.bottom + kOutsidePieceTop);
        furnisher_.HangOnWall(o.piece, o.right ? f.rightFace : f.leftFace, !o.right, top, f.bottom,
                              f.ceiling);
    }
    if (!canvas_.OverloadedWelds(MapCanvas::kWeldShare).empty()) canvas_.Truncate(extrasStart);
    if (b.stairs == "left") {
        canvas_.Place(NodeID::WoodenStairLong, frameLeft - stairWidth / 2, kGroundY);
    } else if (b.stairs == "right") {
        canvas_.Place(NodeID::WoodenStairLong, floors.front().rightFace + stairWidth / 2, kGroundY,
                      Turn::None, true);
    }
    double right = left;
    for (size_t i = firstBlock; i < canvas_.size(); ++i)
        right = std::max(right, canvas_.RectOf(static_cast<int>(i)).x1);
    return right;
}

}  // namespace mapgen
