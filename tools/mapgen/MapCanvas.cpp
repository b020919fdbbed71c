/*
 * Keeps a map's blocks as boxes with their save records, added one at a time, and turns them into
 * save data. Place fixes a block's box, name and pose and returns the index by which Weld,
 * WeldToName and RestOn refer to it later. Weld and RestOn record which block carries which, and
 * OverloadedWelds follows those links to add up the weights. Back walls sit in a list of their own
 * and take no part in overlaps or loads.
 */
#include "MapCanvas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "game/frame/EnumNames.h"
#include "game/maps/LoadBearingWelds.h"

namespace mapgen {
namespace {

// A quarter turn about z.
constexpr float kHalfSqrt2 = 0.70710677f;

}  // namespace

// A quarter turn swaps the sides: a kind 0.5 wide and 3 high covers a box 3 wide and 0.5 high.
double MapCanvas::Width(NodeID kind, Turn turn) const {
    const BlockShape& s = catalog_.Shape(kind);
    return turn == Turn::None ? s.width : s.height;
}

double MapCanvas::Height(NodeID kind, Turn turn) const {
    const BlockShape& s = catalog_.Shape(kind);
    return turn == Turn::None ? s.height : s.width;
}

bool MapCanvas::Free(const Rect& r) const {
    for (const Block& b : blocks_)
        if (b.rect.Overlaps(r)) return false;
    return true;
}

int MapCanvas::Place(NodeID kind, double centreX, double bottom, Turn turn, bool mirror) {
    const BlockShape& s = catalog_.Shape(kind);
    Rect rect = Rect::FromBottom(centreX, bottom, Width(kind, turn), Height(kind, turn));
    for (const Block& b : blocks_)
        if (b.rect.Overlaps(rect))
            throw std::runtime_error(std::string(EnumName(kind)) + " at (" +
                                     std::to_string(centreX) + ", " + std::to_string(bottom) +
                                     ") overlaps " + b.record.objName);
    // The origin sits where the turned and mirrored centre offset puts it.
    double ox = mirror ? -s.offsetX : s.offsetX, oy = s.offsetY;
    // A quarter turn counterclockwise takes (x, y) to (-y, x): an offset of (0.5, 0.2) becomes
    // (-0.2, 0.5). The mirror must come first, since it flips the block along its own x axis;
    // LocalPoint undoes the two in the opposite order.
    if (turn == Turn::Quarter) std::swap(ox, oy), ox = -ox;
    Point centre = rect.centre();

    Block b{kind, rect, {}, turn, mirror};
    // The number is the index plus one, so names stay unique even when Truncate has dropped the
    // last blocks and their numbers are used again.
    b.record.objName = "block_" + std::to_string(blocks_.size() + 1);
    b.record.iD = std::string(EnumName(kind));
    b.record.pos = {static_cast<float>(centre.x - ox), static_cast<float>(centre.y - oy)};
    b.record.rot = turn == Turn::Quarter ? engine::Quat{0, 0, kHalfSqrt2, kHalfSqrt2}
                                         : engine::Quat{0, 0, 0, 1};
    b.record.scale = {mirror ? -1.0f : 1.0f, 1, 1};
    blocks_.push_back(std::move(b));
    return static_cast<int>(blocks_.size()) - 1;
}

engine::Vec2 MapCanvas::LocalPoint(const Block& b, Point p) const {
    double dx = p.x - b.record.pos.x, dy = p.y - b.record.pos.y;
    // The inverse of the turn in Place: a point 1 above a turned block's origin lies at (1, 0) in
    // its own coordinates, or at (-1, 0) if it is mirrored too.
    if (b.turn == Turn::Quarter) {
        double t = dx;
        dx = dy;
        dy = -t;
    }
    if (b.mirror) dx = -dx;
    // Rounded as the sizes are, and never "-0.0".
    auto tidy = [](double v) { return static_cast<float>(std::round(v * 1e4) / 1e4 + 0.0); };
    return {tidy(dx), tidy(dy)};
}

void MapCanvas::Weld(int own, int held, Point contact) {
    Block& b = blocks_[own];
    // The weight still goes to the held block, but the record gets no joint.
    if (!HasJoint(b.kind)) return RestOn(own, held);
    b.holder = held;
    b.welded = true;
    b.record.connectedRbName = blocks_[held].record.objName;
    b.record.connectedAnchor = LocalPoint(b, contact);
}

void MapCanvas::WeldToName(int own, const std::string& name) {
    Block& b = blocks_[own];
    // The holder is left alone, so a block with no other support counts as standing on the ground
    // in the load sums.
    if (HasJoint(b.kind)) b.record.connectedRbName = name;
}

void MapCanvas::RestOn(int block, int support) {
    blocks_[block].holder = support;
}

std::vector<std::string> MapCanvas::OverloadedWelds(double share) const {
    constexpr double kGravity = 9.81;
    // What each weld bears (through welds and through what lies on the blocks it holds), and
    // what the game strengthens it for: only what hangs on it through welds.
    std::vector<double> load(blocks_.size()), weldLoad(blocks_.size());
    // Each block's mass is added to itself and to the blocks down its chain of holders. With a 10
    // kg lamp lying on a welded 20 kg shelf, the shelf's load is 30 but its weldLoad is 20. The
    // step limit only matters if holders form a ring, which would otherwise never end.
    for (size_t i = 0; i < blocks_.size(); ++i) {
        double mass = catalog_.Shape(blocks_[i].kind).mass;
        bool throughWelds = true;
        size_t steps = 0;
        for (int at = static_cast<int>(i); at >= 0 && steps <= blocks_.size();
             at = blocks_[at].holder, ++steps) {
            load[at] += mass;
            if (throughWelds) weldLoad[at] += mass;
            // Updated after the sums, since a block's flag tells how it hangs on the next one, not
            // what it bears itself.
            throughWelds = throughWelds && blocks_[at].welded;
        }
    }
    std::vector<std::string> problems;
    for (size_t i = 0; i < blocks_.size(); ++i) {
        const BlockShape& s = catalog_.Shape(blocks_[i].kind);
        if (!s.hasJoint) continue;
        double holds = std::max(
            s.breakForce, LoadBearingWelds::kStrengthPerCarriedWeight * weldLoad[i] * kGravity);
        // The message gives the full strength, so at a share of 0.5 a weld that holds 100 kg is
        // already listed when it bears 60.
        if (load[i] * kGravity <= share * holds) continue;
        problems.push_back(blocks_[i].record.objName + " (" + blocks_[i].record.iD + ") bears " +
                           std::to_string(static_cast<int>(load[i])) + " kg, its weld holds " +
                           std::to_string(static_cast<int>(holds / kGravity)) + " kg");
    }
    return problems;
}

void MapCanvas::AddBackWall(BackWallKind kind, const Rect& room) {
    JsonBlock wall;
    wall.objName = "backWall_" + std::to_string(backWalls_.size() + 1);
    wall.iD = std::string(EnumName(kind));
    Point centre = room.centre();
    auto tidy = [](double v) { return static_cast<float>(std::round(v * 1e4) / 1e4 + 0.0); };
    wall.pos = {tidy(centre.x), tidy(centre.y)};
    wall.rot = engine::Quat{0, 0, 0, 1};
    // Its scale is the room's size: the wall's picture repeats over it at its own size.
    wall.scale = {tidy(room.width()), tidy(room.height()), 1};
    backWalls_.push_back(std::move(wall));
}

int MapCanvas::BlockAt(Point p, double tolerance) const {
    // Where boxes touch, the tolerance can put a point in both; the block placed first wins.
    for (size_t i = 0; i < blocks_.size(); ++i) {
        const Rect& r = blocks_[i].rect;
        if (p.x >= r.x0 - tolerance && p.x <= r.x1 + tolerance && p.y >= r.y0 - tolerance &&
            p.y <= r.y1 + tolerance)
            return static_cast<int>(i);
    }
    return -1;
}

SaveData MapCanvas::ToSaveData() const {
    SaveData data;
    for (const Block& b : blocks_) data.jsonBlocks.push_back(b.record);
    data.jsonBlocks.insert(data.jsonBlocks.end(), backWalls_.begin(), backWalls_.end());
    return data;
}

}  // namespace mapgen
