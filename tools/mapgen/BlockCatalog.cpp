/*
 * Measures the solid extent, weight and own weld of each block kind by building its template once
 * under an inactive parent. Measure fills two maps: a kind that yields a box lands in the shapes,
 * any other in the missing list with the reason, and one bad template does not stop the rest.
 * Shape then answers from the first map alone, so measuring has to come before any lookup.
 */
#include "BlockCatalog.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Resources.h"
#include "game/frame/EnumNames.h"
#include "game/world/DataBlock.h"

namespace mapgen {
namespace {

using engine::Vec2;
using engine::Vec3;

// Starts inside out, from plus to minus infinity, so the first point added sets both ends of each
// axis and needs no special case. y0, x1 and y1 take their start from x0, which therefore has to
// stay declared first.
struct Box {
    double x0 = std::numeric_limits<double>::infinity(), y0 = x0;
    double x1 = -x0, y1 = -x0;
    void Add(Vec3 p) {
        x0 = std::min(x0, double(p.x));
        y0 = std::min(y0, double(p.y));
        x1 = std::max(x1, double(p.x));
        y1 = std::max(y1, double(p.y));
    }
    bool empty() const { return x0 > x1; }
};

// The corners go through the object's transform one by one, so a turned child counts as it lies: a
// 2 by 1 box given a quarter turn adds 1 of width and 2 of height.
void AddRectangle(Box& box, const engine::GameObject& g, Vec2 centre, Vec2 size) {
    for (float sx : {-0.5f, 0.5f})
        for (float sy : {-0.5f, 0.5f})
            box.Add(g.TransformPoint({centre.x + sx * size.x, centre.y + sy * size.y, 0}));
}

// Capsules and circles count as the rectangle round them. A collider of a type not listed here
// adds nothing, so a block with no other kind ends up among the missing.
void AddCollider(Box& box, const engine::Collider2D& c) {
    const engine::GameObject& g = *c.gameObject();
    Vec2 offset = c.offset();
    if (auto* b = dynamic_cast<const engine::BoxCollider2D*>(&c)) {
        AddRectangle(box, g, offset, b->size());
    } else if (auto* capsule = dynamic_cast<const engine::CapsuleCollider2D*>(&c)) {
        AddRectangle(box, g, offset, capsule->size());
    } else if (auto* circle = dynamic_cast<const engine::CircleCollider2D*>(&c)) {
        AddRectangle(box, g, offset, {2 * circle->radius(), 2 * circle->radius()});
    } else if (auto* polygon = dynamic_cast<const engine::PolygonCollider2D*>(&c)) {
        for (const auto& path : polygon->paths())
            for (Vec2 p : path) box.Add(g.TransformPoint({p.x + offset.x, p.y + offset.y, 0}));
    } else if (auto* edge = dynamic_cast<const engine::EdgeCollider2D*>(&c)) {
        for (Vec2 p : edge->points())
            box.Add(g.TransformPoint({p.x + offset.x, p.y + offset.y, 0}));
    }
}

// Templates give sizes to a few decimals; float noise beyond that would only blur the map file.
double Tidy(double v) {
    return std::round(v * 1e4) / 1e4;
}

}  // namespace

BlockCatalog BlockCatalog::Measure() {
    BlockCatalog catalog;
    // Inactive, so nothing wakes and no body is made: only the authored shapes are read.
    engine::GameObject* bench = engine::GameObject::Create("measure");
    bench->SetActive(false);
    for (const auto& [kind, path] : DataBlock::blocksPrefabsPath()) {
        if (!engine::Resources::Exists(path)) {
            catalog.missing_[kind] = path + " is missing";
            continue;
        }
        engine::GameObject* block = engine::Instantiate(path, bench);
        if (!block) {
            catalog.missing_[kind] = path + " does not build";
            continue;
        }
        // Whatever pose and scale the template's root carries would otherwise shift or stretch the
        // box, whose centre is kept relative to the block's origin.
        block->SetLocalPose({}, {});
        block->SetLocalScale({1, 1, 1});
        Box box;
        for (auto* c : block->GetComponentsInChildren<engine::Collider2D>(true))
            if (!c->isTrigger()) AddCollider(box, *c);
        // Only a joint on the root counts as the block's own, while colliders and masses are
        // gathered from the children too.
        auto* joint = block->GetComponent<engine::FixedJoint2D>();
        double mass = 0;
        for (auto* body : block->GetComponentsInChildren<engine::Rigidbody2D>(true))
            mass += body->mass();
        if (box.empty()) {
            catalog.missing_[kind] = path + " has no solid collider";
        } else {
            // Solid shapes from x -0.5 to 1.5 give a width of 2 and an offsetX of 0.5.
            catalog.shapes_[kind] = {
                Tidy(box.x1 - box.x0),          Tidy(box.y1 - box.y0), Tidy((box.x0 + box.x1) / 2),
                Tidy((box.y0 + box.y1) / 2),    joint != nullptr,      mass,
                joint ? joint->breakForce() : 0};
        }
        engine::GameObject::Destroy(block);
    }
    engine::GameObject::Destroy(bench);
    return catalog;
}

// The reference points into the catalog's own map, so it must not outlive the catalog.
const BlockShape& BlockCatalog::Shape(NodeID kind) const {
    auto it = shapes_.find(kind);
    if (it == shapes_.end())
        throw std::runtime_error("no measured template for " + std::string(EnumName(kind)));
    return it->second;
}

}  // namespace mapgen
