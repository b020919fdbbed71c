/*
 * Turns one vehicle row into a template tree and the summary values that go with it. Each part is
 * merged with its preset, checked, and written as a child object with its block, rigid body,
 * collider and, except on the body, a joint. ColliderOf also widens a bounding box shared by all
 * parts, so the vehicle's size follows the colliders, not the sprites, and is known only after the
 * last part. Mass and health accumulate in the same loop. A failed check throws, so no partial
 * tree is returned.
 */
#include "VehicleTemplate.h"

#include <algorithm>
#include <limits>

namespace templategen {

using engine::Vec2;

namespace {

// The preset a part names, with the part's own keys on top.
Json Resolve(const Json& part, const Json& presets, const std::string& where) {
    Row row(part, where);
    if (!row.Has("preset")) return part;
    std::string name = row.String("preset");
    const Json& preset = Member(presets, name.c_str());
    if (!preset.is_object()) row.Fail("unknown preset \"" + name + "\"");
    // The merge is one level deep: a part with its own "collider" replaces the preset's whole
    // collider, not single keys in it. A preset that names another preset is not followed.
    Json merged = preset;
    for (const auto& [key, value] : part.items())
        if (key != "preset") merged[key] = value;
    return merged;
}

// Builds the collider and stretches low and high to cover it, in the vehicle's coordinates: a 2 by
// 1 box at (1, 0) without offset reaches from (0, -0.5) to (2, 0.5). With no "collider" entry the
// part gets a box of its scaled sprite size.
Json ColliderOf(const Row& part, Vec2 spriteSize, Vec2& low, Vec2& high, Vec2 at) {
    // Kept in a local because value() returns a temporary and Row holds only a reference.
    Json spec = part.json().value("collider", Json::object());
    Row c(spec, part.where() + " collider");
    std::string shape = c.String("shape", "box");
    Vec2 offset = c.Vec("offset", {});
    auto grow = [&](Vec2 p) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    };
    Json collider;
    if (shape == "box") {
        Vec2 size = c.Vec("size", spriteSize);
        grow(at + offset - size * 0.5f);
        grow(at + offset + size * 0.5f);
        collider = {{"type", "BoxCollider2D"}, {"size", Pair(size)}};
    } else if (shape == "circle") {
        float radius = c.Number("radius", std::min(spriteSize.x, spriteSize.y) * 0.5f);
        grow(at + offset - Vec2{radius, radius});
        grow(at + offset + Vec2{radius, radius});
        collider = {{"type", "CircleCollider2D"}, {"radius", Round(radius)}};
    } else if (shape == "polygon") {
        const Json& points = Member(spec, "points");
        if (!points.is_array() || points.size() < 3) c.Fail("needs three or more \"points\"");
        for (const Json& p : points)
            grow(at + offset + Vec2{p.at(0).get<float>(), p.at(1).get<float>()});
        collider = {{"type", "PolygonCollider2D"}, {"points", points}};
    } else {
        c.Fail("unknown shape \"" + shape + "\" (box, circle or polygon)");
    }
    if (offset != Vec2{}) collider["offset"] = Pair(offset);
    if (c.Has("friction")) collider["friction"] = c.Number("friction");
    return collider;
}

Json JointOf(const Row& part) {
    Json spec = part.json().value("joint", Json::object());
    Row j(spec, part.where() + " joint");
    std::string type = j.String("type");
    // An unknown type is provisionally written as a fixed joint; the check below throws before it
    // can be returned.
    Json joint = {{"type", type == "hinge" ? "HingeJoint2D" : "FixedJoint2D"},
                  {"connectedBody", j.String("to", "Body")},
                  {"autoConfigureConnectedAnchor", true},
                  {"breakForce", j.Number("breakForce")}};
    if (type == "fixed")
        joint["breakTorque"] = j.Number("breakTorque");
    else if (type != "hinge")
        j.Fail("unknown joint \"" + type + "\" (fixed or hinge)");
    return joint;
}

Json Sprite(const std::string& sprite, int order) {
    return {{"type", "SpriteRenderer"},
            {"sprite", sprite},
            {"sortingLayer", "Vehicle"},
            {"sortingOrder", order}};
}

// Children given as they are, with every object on the vehicle's layer and every sprite on
// its sorting layer.
Json Extra(Json child, int order) {
    child["layer"] = "vehicle";
    if (child.contains("components"))
        for (Json& c : child["components"])
            if (c.value("type", "") == "SpriteRenderer") {
                c["sortingLayer"] = "Vehicle";
                // The child's order counts from its part's: 2 under a part of order 5 gives 7, and
                // a missing one gives 5. Deeper levels receive the same part order, so offsets do
                // not add up down the tree.
                c["sortingOrder"] = order + c.value("sortingOrder", 0);
            }
    if (child.contains("children"))
        for (Json& grandchild : child["children"]) grandchild = Extra(grandchild, order);
    return child;
}

}  // namespace

BlockResult VehicleTemplate(const Json& json, const Tables& tables, const KindFacts& facts) {
    Row row(json, "Vehicles.json " + facts.name);
    const Json& presets = Member(tables.vehicles, "presets");
    BlockValues v;
    v.kind = facts.name;
    v.layer = "vehicle";
    v.vehicle = true;

    const Json& parts = Member(json, "parts");
    if (!parts.is_array() || parts.empty()) row.Fail("needs a list of \"parts\"");
    // Starting inside out lets the first collider point set both corners. Each shape adds at least
    // two points, so neither infinity is left after the loop.
    float inf = std::numeric_limits<float>::infinity();
    Vec2 low{inf, inf}, high{-inf, -inf};
    Json children = Json::array();
    bool hasBody = false;
    for (const Json& raw : parts) {
        Json part = Resolve(raw, presets, row.where() + " part");
        Row p(part, row.where() + " part " + part.value("name", "?"));
        std::string name = p.String("name");
        Vec2 at = p.Vec("position", {});
        float scale = p.Number("scale", 1);
        // The scale reaches the default collider through this size, but a size written in
        // "collider" is taken unscaled. spriteScale changes only the drawn sprite.
        Vec2 spriteSize = p.Vec("size") * scale;
        Vec2 spriteScale = p.Vec("spriteScale", {scale, scale});
        bool isBody = name == "Body";
        hasBody |= isBody;
        // The two sides are equal in both wrong cases: a body with a joint, and another part
        // without one.
        if (isBody == p.Has("joint"))
            p.Fail(isBody ? "the body holds the others and has no joint"
                          : "needs a \"joint\" to the body");
        Json block = {{"type", p.String("class", "CarPart")},
                      {"ID", p.String("kind", facts.name)},
                      {"maxHealth", p.Number("maxHealth")},
                      {"canSpearFire", p.Bool("canSpearFire", true)},
                      {"factorCollisionDamager", p.Number("factor", 2)}};
        // Copied last, so a field may replace a key set above. The vehicle's totals still come
        // from the part's own keys.
        if (p.Has("fields"))
            for (const auto& [key, value] : part["fields"].items()) block[key] = value;
        v.mass += p.Number("mass");
        // Unlike mass, health is not summed: a part of 100 after one of 300 changes nothing.
        v.maxHealth = std::max<double>(v.maxHealth, p.Number("maxHealth"));
        Json components = Json::array();
        components.push_back(block);
        components.push_back({{"type", "Rigidbody2D"},
                              {"bodyType", "dynamic"},
                              {"mass", p.Number("mass")},
                              {"angularDrag", p.Number("angularDrag", 0.05f)}});
        components.push_back(ColliderOf(p, spriteSize, low, high, at));
        if (!isBody) components.push_back(JointOf(p));
        int order = p.Int("order", 0);
        Json object = {{"name", name}, {"tag", "node"}, {"layer", "vehicle"}};
        if (at != Vec2{}) object["position"] = Pair(at);
        object["components"] = components;
        Json own = Json::array();
        Json sprite = {{"name", "mainSprite"},
                       {"layer", "vehicle"},
                       {"components", Json::array({Sprite(p.String("sprite"), order)})}};
        if (spriteScale != Vec2{1, 1}) sprite["scale"] = Pair(spriteScale);
        own.push_back(sprite);
        own.push_back({{"name", "burnEffectPos"}, {"layer", "vehicle"}});
        if (p.Has("children"))
            for (const Json& child : part["children"]) own.push_back(Extra(child, order));
        object["children"] = own;
        children.push_back(object);
    }
    if (!hasBody) row.Fail("needs a part named \"Body\"");
    v.mass = Round(v.mass, 2);
    v.size = high - low;

    // Here canSpearFire comes from the kind's facts, whereas each part's block takes it from its
    // own row.
    Json root = {{"type", "VehicleControl"},
                 {"ID", facts.name},
                 {"maxHealth", v.maxHealth},
                 {"canSpearFire", facts.spreadsFire.value_or(true)},
                 {"isMove", row.Bool("isMove", false)}};
    Json tree = {{"name", facts.name},
                 {"tag", "node"},
                 {"layer", "vehicle"},
                 {"components", Json::array({root})},
                 {"children", children}};
    return {tree, v};
}

}  // namespace templategen
