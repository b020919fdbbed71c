#pragma once

#include <string>
#include <vector>

#include "BlockCatalog.h"
#include "Geometry.h"
#include "game/world/BackWallKind.h"
#include "game/maps/SaveData.h"

namespace mapgen {

// The blocks of one map as they are laid out: each gets the next "block_<n>" name, a place
// that overlaps no block already there, and at most one weld of its own fixed joint.
class MapCanvas {
public:
    explicit MapCanvas(const BlockCatalog& catalog) : catalog_(catalog) {}

    // Turned blocks lie on their side: a wall turned a quarter is a floor slab.
    enum class Turn { None, Quarter };

    // The box a kind covers when placed so.
    double Width(NodeID kind, Turn turn = Turn::None) const;
    double Height(NodeID kind, Turn turn = Turn::None) const;
    bool HasJoint(NodeID kind) const { return catalog_.Shape(kind).hasJoint; }

    // Whether `r` is clear of every block.
    bool Free(const Rect& r) const;
    // Places the kind with the bottom centre of its box at (centreX, bottom). Throws if it
    // would overlap a block: layouts check Free first where they may collide.
    int Place(NodeID kind, double centreX, double bottom, Turn turn = Turn::None,
              bool mirror = false);
    // Welds block `own` to block `held` at the world point where they touch. Kinds without a
    // joint of their own hold on to nothing, so this does nothing for them.
    void Weld(int own, int held, Point contact);
    // Names a block that no map holds: the loader falls back to the ground.
    void WeldToName(int own, const std::string& name);
    // A block without a weld of its own lies on `support`: its weight goes there.
    void RestOn(int block, int support);

    // Blocks stand a hair above what they stand on (colliders keep a skin's clearance), so
    // each weld bears the whole weight hung on it, through welds and through what lies on
    // the blocks it holds. One line per weld loaded past `share` of its break force, as the
    // game strengthens it for the blocks welded to it.
    std::vector<std::string> OverloadedWelds(double share) const;
    // The share used by the layouts: what a block falls by when it wakes, and the knocks of a
    // map's settling, take the rest.
    static constexpr double kWeldShare = 0.5;

    // A room's back wall over `room`: drawn behind the blocks, it overlaps none of them and
    // bears nothing. Written after every block, so a map cut short at its limits keeps its
    // blocks first.
    void AddBackWall(BackWallKind kind, const Rect& room);
    size_t backWallCount() const { return backWalls_.size(); }

    // Takes back every block placed after the first `count`.
    void Truncate(size_t count) { blocks_.resize(count); }

    const Rect& RectOf(int block) const { return blocks_[block].rect; }
    NodeID KindOf(int block) const { return blocks_[block].kind; }
    size_t size() const { return blocks_.size(); }
    // The block whose box holds the point, or -1: what a piece stands on or hangs from.
    int BlockAt(Point p, double tolerance = 1e-3) const;

    SaveData ToSaveData() const;

private:
    struct Block {
        NodeID kind;
        Rect rect;
        JsonBlock record;
        Turn turn;
        bool mirror;
        // The block its weight goes to; -1 for the ground.
        int holder = -1;
        // Held there by its weld rather than lying on it.
        bool welded = false;
    };
    // The world point in the block's own coordinates, as its joint's anchor.
    engine::Vec2 LocalPoint(const Block& b, Point p) const;

    const BlockCatalog& catalog_;
    std::vector<Block> blocks_;
    std::vector<JsonBlock> backWalls_;
};

}  // namespace mapgen
