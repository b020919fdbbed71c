/*
 * Turns a spot written in JSON into one world point, in two stages. Check judges the wording
 * alone; Find then measures a box in the loaded map, or in the camera's view, and picks the point
 * inside it. Find takes the keys and value types for granted, so a spot has to pass Check first.
 * Nothing is kept between calls: the box is measured afresh, so blocks broken or people killed
 * since the last call no longer count.
 */
#include "app/MapSpot.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/WorldLimits.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "game/maps/MapManager.h"
#include "game/people/HumanControl.h"
#include "game/people/VehicleControl.h"
#include "game/world/BlockBase.h"
#include "game/world/Container.h"
#include "game/world/GroundLayer.h"

namespace map_spot {

namespace {

using engine::Bounds2D;
using engine::Vec2;
using nlohmann::json;

// A row of blocks standing at least this tall and wide is a building; lower or narrower
// ones are fences, lamps and benches.
constexpr float kBuildingHeight = 5;
constexpr float kBuildingWidth = 3;
// Blocks this close side by side belong to one row (a wall welded to the next floor).
constexpr float kTouching = 0.05f;
// "at" fractions beyond the box reach past it, as far as this many boxes.
constexpr double kMostBoxes = 100;

// Check wants exactly one of these in a spot. A new kind also needs a place in Check's list of
// known keys and a branch in Find.
const char* const kKinds[] = {"building", "town", "crowd", "view"};

bool InRange(const json& j, double lo, double hi) {
    // The type test comes first because get throws on a value that is not a number. Both ends of
    // the range are allowed.
    return j.is_number() && j.get<double>() >= lo && j.get<double>() <= hi;
}

bool IsPair(const json& j, double lo, double hi) {
    return j.is_array() && j.size() == 2 && InRange(j[0], lo, hi) && InRange(j[1], lo, hi);
}

Bounds2D Merge(Bounds2D a, const Bounds2D& b) {
    a.min = {std::min(a.min.x, b.min.x), std::min(a.min.y, b.min.y)};
    a.max = {std::max(a.max.x, b.max.x), std::max(a.max.y, b.max.y)};
    return a;
}

// Containers and vehicles stand in the street; they are not what buildings are made of.
bool IsStreetObject(BlockBase* block) {
    return dynamic_cast<Container*>(block) ||
           block->gameObject()->GetComponentInParent<VehicleControl>();
}

// The boxes of the map's blocks still standing, in world units; only those of buildings when
// `buildingsOnly`.
std::vector<Bounds2D> StandingBlocks(bool buildingsOnly) {
    std::vector<Bounds2D> boxes;
    MapManager* map = MapManager::instance();
    if (!map || !map->LoadFromFile) return boxes;
    for (BlockBase* block : map->LoadFromFile->GetComponentsInChildren<BlockBase>()) {
        // Street objects are dropped for buildings only; the box of the whole town still takes
        // them in.
        if (block->isBroken || (buildingsOnly && IsStreetObject(block))) continue;
        auto* collider = block->gameObject()->GetComponent<engine::Collider2D>();
        if (!collider || !collider->body()) continue;
        boxes.push_back(collider->bounds());
    }
    return boxes;
}

// Rows of touching blocks tall and wide enough to be buildings, left to right.
std::vector<Bounds2D> Buildings() {
    std::vector<Bounds2D> blocks = StandingBlocks(true);
    // With the blocks in order of their left edges, one pass is enough: a block that misses the
    // last row cannot touch an earlier one.
    std::sort(blocks.begin(), blocks.end(),
              [](const Bounds2D& a, const Bounds2D& b) { return a.min.x < b.min.x; });
    std::vector<Bounds2D> rows;
    for (const Bounds2D& b : blocks) {
        // Only x is compared, so blocks stacked at different heights join one row. Blocks spanning
        // 0 to 2, 2.04 to 4 and 4.2 to 6 give two rows: 2.04 is within 2.05, but 4.2 is past 4.05.
        if (!rows.empty() && b.min.x <= rows.back().max.x + kTouching)
            rows.back() = Merge(rows.back(), b);
        else
            rows.push_back(b);
    }
    // Size is judged after merging, since a single block of a building may be small. Height runs
    // from the ground to the row's top, not from the row's own lowest block.
    const float ground = GroundLayer::GetGroundYPos();
    std::erase_if(rows, [ground](const Bounds2D& r) {
        return r.max.y - ground < kBuildingHeight || r.size().x < kBuildingWidth;
    });
    return rows;
}

std::optional<Bounds2D> Building(const json& which, std::string* why) {
    std::vector<Bounds2D> rows = Buildings();
    if (rows.empty()) {
        *why = "the map has no building";
        return std::nullopt;
    }
    // The highest top edge wins, and max_element keeps the first of equals, so a tie goes to the
    // leftmost.
    if (which == "tallest")
        return *std::max_element(rows.begin(), rows.end(),
                                 [](const auto& a, const auto& b) { return a.max.y < b.max.y; });
    const long count = static_cast<long>(rows.size());
    long index = which.get<long>();
    // Negative numbers count from the right: with 4 buildings, -1 becomes 3 and -4 becomes 0,
    // while -5 becomes -1 and is refused.
    long at = index < 0 ? count + index : index;
    if (at < 0 || at >= count) {
        *why = "the map has no building " + std::to_string(index) + " (it has " +
               std::to_string(count) + ")";
        return std::nullopt;
    }
    return rows[static_cast<size_t>(at)];
}

std::optional<Bounds2D> Town(std::string* why) {
    std::vector<Bounds2D> blocks = StandingBlocks(false);
    if (blocks.empty()) {
        *why = "the map has no blocks";
        return std::nullopt;
    }
    // Starting from a real block, not an empty box, keeps the world's origin from being drawn into
    // the result.
    Bounds2D box = blocks.front();
    for (const Bounds2D& b : blocks) box = Merge(box, b);
    return box;
}

// From the ground to the highest head of the most living people standing within `width`
// of each other, the leftmost such group when several are as large.
std::optional<Bounds2D> Crowd(float width, std::string* why) {
    std::vector<Vec2> heads;
    MapManager* map = MapManager::instance();
    if (map && map->LoadFromFile)
        for (HumanControl* human : map->LoadFromFile->GetComponentsInChildren<HumanControl>())
            if (!human->isDead) {
                engine::Vec3 head = human->gameObject()->position();
                heads.push_back({head.x, head.y});
            }
    if (heads.empty()) {
        *why = "no one in the map is alive";
        return std::nullopt;
    }
    std::sort(heads.begin(), heads.end(), [](Vec2 a, Vec2 b) { return a.x < b.x; });
    size_t bestFirst = 0, bestEnd = 1;
    // A window slides over the sorted heads, and its end never has to move back. With width 10 and
    // heads at 0, 4, 9, 12 and 13, the first window holds 3 people and the one starting at 4 holds
    // 4, which wins. Only a strictly larger group replaces the best so far.
    for (size_t first = 0, end = 0; first < heads.size(); ++first) {
        end = std::max(end, first + 1);
        while (end < heads.size() && heads[end].x - heads[first].x <= width) ++end;
        if (end - first > bestEnd - bestFirst) bestFirst = first, bestEnd = end;
    }
    // The box starts flat on the ground and is then raised to the highest head. A crowd of one has
    // no width, so the first "at" fraction changes nothing there.
    Bounds2D box{{heads[bestFirst].x, GroundLayer::GetGroundYPos()},
                 {heads[bestEnd - 1].x, GroundLayer::GetGroundYPos()}};
    for (size_t i = bestFirst; i < bestEnd; ++i) box.max.y = std::max(box.max.y, heads[i].y);
    return box;
}

// What the camera shows now.
std::optional<Bounds2D> View(std::string* why) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        *why = "no camera";
        return std::nullopt;
    }
    engine::Vec3 centre = camera->gameObject()->position();
    // The orthographic size is half the view's height: size 5 at aspect 1.5 shows 15 by 10 units.
    Vec2 half{camera->orthographicSize() * camera->aspect(), camera->orthographicSize()};
    return Bounds2D{{centre.x - half.x, centre.y - half.y}, {centre.x + half.x, centre.y + half.y}};
}

}  // namespace

bool IsSpot(const json& j) {
    return j.is_object();
}

std::string Check(const json& j) {
    const char* wants =
        "wants {\"building\": i}, {\"town\": true}, {\"crowd\": width} or {\"view\": true}";
    if (!j.is_object()) return wants;
    int kinds = 0;
    // Each kind present adds 1, so a spot naming none or two of them is refused.
    for (const char* kind : kKinds) kinds += j.contains(kind);
    if (kinds != 1) return wants;
    for (auto& [k, v] : j.items()) {
        // A number written with a fraction, even 2.0, is not an integer to the JSON library and is
        // refused.
        if (k == "building" &&
            !(v == "tallest" || (v.is_number_integer() && InRange(v, -1e6, 1e6))))
            return "building wants a whole number (from the left, -1 the last) or \"tallest\"";
        if ((k == "town" || k == "view") && v != true) return k + " wants true";
        // InRange lets 0 through, hence the extra test.
        if (k == "crowd" && !(InRange(v, 0, engine::WorldLimits::kReach) && v.get<double>() > 0))
            return "crowd wants a width above 0 and up to 100000";
        if (k == "at" && !IsPair(v, -kMostBoxes, kMostBoxes))
            return "at wants [u, v], fractions of the spot's box from -100 to 100";
        if (k == "plus" && !IsPair(v, -engine::WorldLimits::kReach, engine::WorldLimits::kReach))
            return "plus wants [dx, dy] within 100000";
        if (k != "building" && k != "town" && k != "crowd" && k != "view" && k != "at" &&
            k != "plus")
            return "has no key '" + k + "'";
    }
    return "";
}

bool Find(const json& j, Vec2* out, std::string* why) {
    std::optional<Bounds2D> box;
    if (j.contains("building"))
        box = Building(j["building"], why);
    else if (j.contains("town"))
        box = Town(why);
    else if (j.contains("view"))
        box = View(why);
    else
        box = Crowd(j["crowd"].get<float>(), why);
    if (!box) return false;
    json at = j.value("at", json::array({0.5, 0.5}));
    json plus = j.value("plus", json::array({0, 0}));
    // A box from (10, 0), 20 wide and 8 high, with "at" [0.5, 1] and "plus" [0, 2] gives (20, 10).
    Vec2 p{box->min.x + box->size().x * at[0].get<float>() + plus[0].get<float>(),
           box->min.y + box->size().y * at[1].get<float>() + plus[1].get<float>()};
    // Parts that each pass Check can still add up to a point too far out. `out` is left untouched
    // then.
    if (!engine::WorldLimits::InReach(p)) {
        *why = "the spot lies beyond 100000";
        return false;
    }
    *out = p;
    return true;
}

}  // namespace map_spot
