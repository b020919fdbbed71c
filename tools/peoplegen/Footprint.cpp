/*
 * Measures templates by building them in the engine and reading the world-space boxes of their
 * colliders. MapSolids builds every known block of a map in turn and returns one Solid per solid
 * collider, while TemplateBox merges the solid colliders of a single template into one box. Both
 * build under an inactive "measure" object, which they destroy before returning, and both get each
 * collider's box from ColliderBounds, leaving out triggers and empty results.
 */
#include "Footprint.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/resources/Instantiate.h"
#include "game/frame/EnumNames.h"
#include "game/world/BackWallKind.h"
#include "game/world/DataBlock.h"

namespace peoplegen {
namespace {

using engine::Vec2;

constexpr double kInf = std::numeric_limits<double>::infinity();

// Starts inside out, with the minimum at plus infinity and the maximum at minus infinity, so the
// first point sets all four sides and a Bounds without points can be told by x0 > x1.
struct Bounds {
    Box box{kInf, kInf, -kInf, -kInf};
    void Add(engine::Vec3 p) {
        box.x0 = std::min(box.x0, double(p.x));
        box.y0 = std::min(box.y0, double(p.y));
        box.x1 = std::max(box.x1, double(p.x));
        box.y1 = std::max(box.y1, double(p.y));
    }
    // The box must not be an empty one: its infinite corners would stretch these bounds over the
    // whole plane.
    void Add(const Box& b) {
        Add(engine::Vec3{float(b.x0), float(b.y0), 0});
        Add(engine::Vec3{float(b.x1), float(b.y1), 0});
    }
    bool empty() const { return box.x0 > box.x1; }
};

void AddRectangle(Bounds& bounds, const engine::GameObject& g, Vec2 centre, Vec2 size) {
    // All four corners are transformed, because after a turn or a mirroring any of them may be the
    // outermost.
    for (float sx : {-0.5f, 0.5f})
        for (float sy : {-0.5f, 0.5f})
            bounds.Add(g.TransformPoint({centre.x + sx * size.x, centre.y + sy * size.y, 0}));
}

// Gives the world box of one collider, or empty bounds for a type not handled here. Capsules and
// circles are measured by the rectangle around them, so on a turned object the box is larger than
// the shape: a circle of radius 1 turned by 45 degrees reaches 1.41 each way.
Bounds ColliderBounds(const engine::Collider2D& c) {
    Bounds bounds;
    const engine::GameObject& g = *c.gameObject();
    Vec2 offset = c.offset();
    if (auto* b = dynamic_cast<const engine::BoxCollider2D*>(&c)) {
        AddRectangle(bounds, g, offset, b->size());
    } else if (auto* capsule = dynamic_cast<const engine::CapsuleCollider2D*>(&c)) {
        AddRectangle(bounds, g, offset, capsule->size());
    } else if (auto* circle = dynamic_cast<const engine::CircleCollider2D*>(&c)) {
        AddRectangle(bounds, g, offset, {2 * circle->radius(), 2 * circle->radius()});
    } else if (auto* polygon = dynamic_cast<const engine::PolygonCollider2D*>(&c)) {
        for (const auto& path : polygon->paths())
            for (Vec2 p : path) bounds.Add(g.TransformPoint({p.x + offset.x, p.y + offset.y, 0}));
    } else if (auto* edge = dynamic_cast<const engine::EdgeCollider2D*>(&c)) {
        for (Vec2 p : edge->points())
            bounds.Add(g.TransformPoint({p.x + offset.x, p.y + offset.y, 0}));
    }
    return bounds;
}

// Square to the axes, so that the box around it is the collider itself.
bool StandsSquare(const engine::GameObject& g) {
    // The distance to the nearest quarter turn, from either side: 359.8 leaves 89.8, which is 0.2
    // short of 90 and counts as square, while 45 does not.
    double turn = std::fmod(std::fabs(double(g.eulerAngles().z)), 90.0);
    return std::min(turn, 90.0 - turn) < 0.5;
}

}  // namespace

std::vector<Solid> MapSolids(const SaveData& map, std::vector<std::string>* skipped) {
    std::vector<Solid> solids;
    engine::GameObject* bench = engine::GameObject::Create("measure");
    bench->SetActive(false);
    for (const JsonBlock& record : map.jsonBlocks) {
        // Back walls are pictures: nothing stands on them or walks into them.
        if (ParseEnum<BackWallKind>(record.iD)) continue;
        auto kind = ParseEnum<NodeID>(record.iD);
        // An unknown kind and a kind without a template path both end up as end(), and so as a
        // null block that is reported in `skipped`.
        auto path = kind ? DataBlock::blocksPrefabsPath().find(*kind)
                         : DataBlock::blocksPrefabsPath().end();
        engine::GameObject* block =
            path == DataBlock::blocksPrefabsPath().end()
                ? nullptr
                : engine::Instantiate(path->second, {record.pos.x, record.pos.y, 0}, record.rot,
                                      bench);
        if (!block) {
            if (skipped) skipped->push_back(record.objName + " (" + record.iD + ")");
            continue;
        }
        // The scale must be set before measuring, since the collider points are taken through the
        // object's transform.
        block->SetLocalScale(record.scale);
        for (auto* c : block->GetComponentsInChildren<engine::Collider2D>(true)) {
            if (c->isTrigger()) continue;
            Bounds bounds = ColliderBounds(*c);
            if (bounds.empty()) continue;
            bool flat = dynamic_cast<engine::BoxCollider2D*>(c) && StandsSquare(*c->gameObject());
            // The layer is that of the object carrying the collider, which may be a child of the
            // block.
            solids.push_back({bounds.box, c->gameObject()->layer(), flat});
        }
        engine::GameObject::Destroy(block);
    }
    engine::GameObject::Destroy(bench);
    return solids;
}

// Unlike MapSolids, which notes a missing template and goes on, this throws when the template is
// missing or has no solid collider.
Box TemplateBox(const std::string& path) {
    engine::GameObject* bench = engine::GameObject::Create("measure");
    bench->SetActive(false);
    engine::GameObject* object = engine::Instantiate(path, bench);
    if (!object) {
        engine::GameObject::Destroy(bench);
        throw std::runtime_error("no template " + path);
    }
    // Clears the root's own pose, so that the box is measured from the root.
    object->SetLocalPose({}, {});
    Bounds bounds;
    for (auto* c : object->GetComponentsInChildren<engine::Collider2D>(true))
        if (Bounds b = ColliderBounds(*c); !c->isTrigger() && !b.empty()) bounds.Add(b.box);
    // The bench goes before the check below, so that a throw leaves nothing behind.
    engine::GameObject::Destroy(bench);
    if (bounds.empty()) throw std::runtime_error(path + " has no solid collider");
    return bounds.box;
}

}  // namespace peoplegen
