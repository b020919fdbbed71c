/*
 * Builds the tree of one debris piece from three places in the debris table: the row itself, the
 * defaults it falls back on, and the rules that hold for all pieces. A mass the row leaves out is
 * worked out from its material. The size is checked before it feeds the mass and the collider.
 */
#include "DebrisTemplate.h"

#include <algorithm>

namespace templategen {

Json DebrisTemplate(const Json& json, const Tables& tables, const std::string& path) {
    Row row(json, "Debris.json " + json.value("name", "?"));
    Row rule(tables.debris.at("rules"), "Debris.json rules");
    Row fallback(Member(tables.debris, "defaults"), "Debris.json defaults");
    std::string name = row.String("name");
    std::string layer = rule.String("layer");
    engine::Vec2 size = row.Vec("size");
    if (size.x <= 0 || size.y <= 0) row.Fail("\"size\" must be positive");
    engine::Vec2 massRange = rule.Vec("massRange");
    // A mass in the row is used as it stands, even outside massRange. Otherwise density times area
    // is clamped: density 2 at 0.5 by 0.4 gives 0.4, which a range of 0.5 to 3 lifts to 0.5. The
    // range must run low to high for std::clamp.
    float mass = row.Has("mass") ? row.Number("mass")
                                 : std::clamp(FindMaterial(tables, row).density * size.x * size.y,
                                              massRange.x, massRange.y);
    engine::Vec2 box = size * rule.Number("colliderScale");

    Json piece = {{"type", row.String("class", fallback.String("class"))}};
    if (row.Has("canBurnLayer")) piece["canBurnLayer"] = json["canBurnLayer"];
    Json trail = {{"type", "ParticleSystem"}};
    trail.update(tables.debris.at("trail"));

    return {
        {"name", name},
        {"layer", layer},
        {"components", Json::array({piece,
                                    {{"type", "SpriteRenderer"},
                                     {"sprite", path},
                                     {"sortingLayer", rule.String("sortingLayer")}},
                                    {{"type", "Rigidbody2D"},
                                     {"bodyType", "dynamic"},
                                     {"mass", Round(mass, 3)},
                                     {"angularDrag", rule.Number("angularDrag")}},
                                    {{"type", "BoxCollider2D"},
                                     {"size", Json::array({Round(box.x), Round(box.y)})}}})},
        {"children",
         Json::array(
             {{{"name", "duskTrail"}, {"layer", layer}, {"components", Json::array({trail})}}})}};
}

}  // namespace templategen
