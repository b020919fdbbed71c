/*
 * Builds the template tree of one block kind from its table row, the shared tables and the
 * catalogue's facts about the kind. BlockTemplate checks the row, works out mass, joint strength
 * and fire flag, and assembles the root's components and children. MakeCollider supplies the
 * shape, whose area feeds the mass and whose outline bounds the debris spots, so it runs before
 * both. AddParts and AddPart add the row's extra child objects, recursing for nested ones. The
 * derived numbers are returned beside the tree.
 */
#include "BlockTemplate.h"

#include <algorithm>
#include <cmath>

#include "EffectTemplate.h"
#include "Shapes.h"

namespace templategen {

using engine::Vec2;

namespace {

Json Points(const Outline& outline) {
    Json points = Json::array();
    for (Vec2 p : outline) points.push_back(Pair(p));
    return points;
}

// The three views of one shape: what is written to the template, where debris may lie, and the
// area that gives the mass when the row names none.
struct Collider {
    Json component;
    Outline outline;  // where debris may start
    float area;
};

Collider MakeCollider(const Row& row, Vec2 size) {
    // A row without "collider" reads as an empty object, which makes it a box of the block's full
    // size.
    Json spec = row.json().value("collider", Json::object());
    Row c(spec, row.where() + " collider");
    std::string shape = c.String("shape", "box");
    Collider result;
    if (shape == "box") {
        result.outline = BoxOutline(size);
        result.area = size.x * size.y;
        result.component = {{"type", "BoxCollider2D"}, {"size", Pair(size)}};
    } else if (shape == "stairs") {
        // The default of 0 sends a missing "steps" into the same failure as a bad one.
        int steps = c.Int("steps", 0);
        if (steps < 1) c.Fail("needs a positive number of \"steps\"");
        result.outline = StairsOutline(size, steps, c.Vec("soffit"));
        result.area = Area(result.outline);
        result.component = {{"type", "PolygonCollider2D"}, {"points", Points(result.outline)}};
    } else if (shape == "outline") {
        // Anticlockwise corners about the centre, for kinds that are not solid all through
        // (a chair is its seat and its back).
        for (const Json& p : c.json().value("points", Json::array())) {
            // Checked before the values are read, so that a malformed point is reported with the
            // row's place in the table.
            if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
                c.Fail("\"points\" must be a list of [x, y]");
            result.outline.push_back({p[0].get<float>(), p[1].get<float>()});
        }
        if (result.outline.size() < 3) c.Fail("needs at least 3 \"points\"");
        result.area = Area(result.outline);
        result.component = {{"type", "PolygonCollider2D"}, {"points", Points(result.outline)}};
    } else if (shape == "circle") {
        // The shorter side sets the circle: a size of 2 by 3 gives radius 1. The square for debris
        // then has sides of 1.41 and corners 0.997 from the centre, just inside, while the area is
        // that of the full circle.
        float radius = std::min(size.x, size.y) * 0.5f;
        // The square inside the circle.
        result.outline = BoxOutline({radius * 1.41f, radius * 1.41f});
        result.area = engine::kPi * radius * radius;
        result.component = {{"type", "CircleCollider2D"}, {"radius", Round(radius)}};
    } else {
        c.Fail("unknown shape \"" + shape + "\" (box, stairs, outline or circle)");
    }
    // Written only when given, so the key is otherwise absent from the component.
    if (c.Has("friction")) result.component["friction"] = c.Number("friction");
    return result;
}

Json SpriteRenderer(const std::string& sprite, const std::string& sortingLayer, int order) {
    return {{"type", "SpriteRenderer"},
            {"sprite", sprite},
            {"sortingLayer", sortingLayer},
            {"sortingOrder", order}};
}

// What parts take over from their block. It is passed on unchanged to nested parts, so they share
// the block's layer and sorting layer at any depth.
struct PartStyle {
    const Tables& tables;
    std::string layer, sortingLayer;
    int order;
};

// Declared ahead because AddPart calls it for a part's own children, and it calls AddPart.
void AddParts(const Json& parts, const PartStyle& style, const std::string& where, Json& children);

// One part row; "count" repeats it as name1..nameN, each `step` further on.
void AddPart(const Json& part, const PartStyle& style, const std::string& where, Json& children) {
    Row row(part, where + " part " + part.value("name", "?"));
    std::string name = row.String("name");
    // With count 3, position [0.5, 0] and step [1, 0], the copies are name1 at 0.5, name2 at 1.5
    // and name3 at 2.5. Without a count there is one object with the bare name, whereas a count of
    // 1 still gives name1.
    int count = row.Int("count", 0);
    Vec2 at = row.Vec("position", {}), step = row.Vec("step", {});
    for (int i = 0; i < std::max(count, 1); ++i) {
        Json object = {{"name", count > 0 ? name + std::to_string(i + 1) : name},
                       {"layer", style.layer}};
        Vec2 position = at + step * float(i);
        if (position != Vec2{}) object["position"] = Pair(position);
        if (row.Has("scale")) {
            const Json& s = part["scale"];
            // A single number scales both axes: 2 becomes [2, 2].
            object["scale"] = s.is_array() ? s : Json::array({s, s});
        }
        if (!row.Bool("active", true)) object["active"] = false;
        Json components = Json::array();
        if (row.Has("sprite")) {
            // One order above the block's mainSprite in the same sorting layer; nested parts get
            // this same order, not a higher one.
            Json sprite = SpriteRenderer(row.String("sprite"), style.sortingLayer, style.order + 1);
            if (row.Has("color")) sprite["color"] = row.String("color");
            components.push_back(sprite);
        }
        if (row.Has("effect"))
            components.push_back(
                ParticleComponent({{"preset", row.String("effect")}}, style.tables, row.where()));
        // Anything else the part needs (a canvas, a label), as the template format writes it.
        if (row.Has("components")) {
            if (!part["components"].is_array()) row.Fail("\"components\" must be a list");
            for (const Json& component : part["components"]) components.push_back(component);
        }
        if (!components.empty()) object["components"] = components;
        // Each repeated copy gets its own set of children, under the same names. The new
        // "children" entry starts as null and becomes a list with the first push_back.
        if (row.Has("children")) AddParts(part["children"], style, row.where(), object["children"]);
        children.push_back(object);
    }
}

void AddParts(const Json& parts, const PartStyle& style, const std::string& where, Json& children) {
    if (!parts.is_array()) throw TableError(where + ": \"parts\" must be a list");
    for (const Json& part : parts) AddPart(part, style, where, children);
}

}  // namespace

BlockResult BlockTemplate(const Json& json, const Tables& tables, const KindFacts& facts) {
    Row row(json, "Blocks.json " + facts.name);
    const Json& rules = tables.blocks.at("rules");
    const Json& defaults = Member(tables.blocks, "defaults");
    Row rule(rules, "Blocks.json rules");
    Row fallback(defaults, "Blocks.json defaults");

    BlockValues v;
    v.kind = facts.name;
    v.layer = row.String("layer");
    v.size = row.Vec("size");
    if (v.size.x <= 0 || v.size.y <= 0) row.Fail("\"size\" must be positive");
    Material material = FindMaterial(tables, row);
    Collider collider = MakeCollider(row, v.size);

    Vec2 massRange = rule.Vec("massRange");
    // A mass in the row is taken as it is, outside the range too; only the computed one is
    // clamped. With density 2, a box of 1.5 by 2 comes to 6, which a range of 1 to 5 would cut to
    // 5.
    v.mass = row.Has("mass")
                 ? row.Number("mass")
                 : std::clamp(material.density * collider.area, massRange.x, massRange.y);
    // Rounded before the joint is worked out, so the break limits match the mass that is written.
    v.mass = Round(v.mass, 2);
    v.maxHealth = row.Number("maxHealth");
    v.factor = row.Number("factor", material.factor);
    v.debris = row.Int("debris", 0);

    std::optional<bool> spreadsFire = facts.spreadsFire;
    // Tests whether the catalogue has the flag, not its value: a catalogue flag of false stands,
    // and the row's "canSpearFire" is read only when there is none.
    if (!spreadsFire) {
        if (!row.Has("canSpearFire"))
            row.Fail("the catalogue has no fire flag: give \"canSpearFire\"");
        spreadsFire = row.Bool("canSpearFire", false);
    }
    // The row and the catalogue must agree both ways: this catches listed debris without
    // positions, the next check positions without listed debris.
    if (facts.hasDebrisLists && v.debris < 1)
        row.Fail("the catalogue lists debris for this kind: give \"debris\" positions");
    if (!facts.hasDebrisLists && v.debris > 0)
        row.Fail("the catalogue lists no debris for this kind, so \"debris\" would stay empty");

    // The class comes from the row, then from the defaults, then is BlockBase.
    Json block = {{"type", row.String("class", fallback.String("class", "BlockBase"))},
                  {"ID", facts.name},
                  {"maxHealth", v.maxHealth},
                  {"canSpearFire", *spreadsFire},
                  {"factorCollisionDamager", v.factor}};
    // Fields of the kind's own class, passed through as they are.
    if (row.Has("fields")) {
        const Json& fields = json["fields"];
        if (!fields.is_object()) row.Fail("\"fields\" must be an object");
        for (const auto& [key, value] : fields.items()) {
            // The keys set above are refused, since the assignment would silently replace values
            // such as the ID or the maxHealth that is also returned in `v`.
            if (block.contains(key)) row.Fail("\"fields\" may not set \"" + key + "\"");
            block[key] = value;
        }
    }
    Json components = Json::array();
    components.push_back(block);
    components.push_back({{"type", "Rigidbody2D"},
                          {"bodyType", "dynamic"},
                          {"sleepMode", "startAsleep"},
                          {"mass", v.mass}});
    components.push_back(collider.component);
    if (row.Bool("joint", false)) {
        // Both limits grow with the weight, and the torque also with the longer side. Mass 2 and
        // gravity 10 weigh 20; at 5 per weight the force is 100, and at 3 per weight and length a
        // block of 1 by 4 gets a torque of 240. Without a joint, neither limit is set in `v`.
        double weight = v.mass * rule.Number("gravity");
        v.breakForce = Round(rule.Number("breakForcePerWeight") * weight, 0);
        v.breakTorque = Round(
            rule.Number("breakTorquePerWeightLength") * weight * std::max(v.size.x, v.size.y), 0);
        components.push_back({{"type", "FixedJoint2D"},
                              {"autoConfigureConnectedAnchor", true},
                              {"breakForce", *v.breakForce},
                              {"breakTorque", *v.breakTorque}});
    }

    const Json& sortingLayers = tables.blocks.at("sortingLayers");
    // The row's own choice comes first, then the table's entry for the block's layer, then
    // "Default". The parts below use the result too.
    std::string sortingLayer = row.String("sortingLayer", sortingLayers.value(v.layer, "Default"));
    int order = row.Int("order", fallback.Int("order", 0));
    Json children = Json::array();
    children.push_back(
        {{"name", "mainSprite"},
         {"layer", v.layer},
         {"components", Json::array({SpriteRenderer(row.String("sprite"), sortingLayer, order)})}});
    // An empty child that serves as a marker, present unless the row or the defaults say the kind
    // is not burnable.
    if (row.Bool("burnable", fallback.Bool("burnable", true)))
        children.push_back({{"name", "burnEffectPos"}, {"layer", v.layer}});
    if (v.debris > 0) {
        // The seed comes from the kind's name alone, so adding or reordering other kinds leaves
        // this one's seed as it was. The outline is the collider's, not the full size, which
        // matters for stairs, chairs and circles.
        auto spots = DebrisSpots(collider.outline, v.size, v.debris, rule.Number("debrisMargin"),
                                 SeedOf(facts.name));
        if (spots.empty()) row.Fail("no room for " + std::to_string(v.debris) + " debris spots");
        Json holder = {{"name", "breakHolderPos"}, {"layer", v.layer}, {"children", Json::array()}};
        // Names count from 1, and there is one breakPos for each spot returned.
        for (size_t i = 0; i < spots.size(); ++i)
            holder["children"].push_back({{"name", "breakPos" + std::to_string(i + 1)},
                                          {"layer", v.layer},
                                          {"position", Pair(spots[i].position)},
                                          {"rotation", Round(spots[i].angle, 1)}});
        children.push_back(holder);
    }
    if (facts.carriesVines) children.push_back({{"name", "vinesHolderPos"}, {"layer", v.layer}});
    // Parts come last, after the block's own children, and use the sorting layer and order already
    // settled for mainSprite.
    if (row.Has("parts"))
        AddParts(json["parts"], {tables, v.layer, sortingLayer, order}, row.where(), children);

    Json tree = {{"name", facts.name},
                 {"tag", "node"},
                 {"layer", v.layer},
                 {"components", components},
                 {"children", children}};
    return {tree, v};
}

}  // namespace templategen
