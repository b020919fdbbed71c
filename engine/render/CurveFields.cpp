/*
 * Turns template JSON into the effect curve types. Where a type has a short form, such as a lone
 * number, that is tried first and the list form second. One malformed part rejects the whole
 * value, so a caller never gets a half-filled curve.
 */
#include "engine/render/CurveFields.h"

namespace engine {
namespace {

// Exactly two numbers: [1, 2, 3] is refused rather than cut short.
std::optional<std::pair<float, float>> Pair(const Json& v) {
    if (!v.is_array() || v.size() != 2) return std::nullopt;
    auto a = ParseFloat(v[0]);
    auto b = ParseFloat(v[1]);
    if (!a || !b) return std::nullopt;
    return std::pair{*a, *b};
}

}  // namespace

std::optional<MinMax> FieldForm<MinMax>::Parse(const Json& v) {
    // A lone number sets min and max alike, so MinMax::Sample returns it without drawing from the
    // generator.
    if (auto single = ParseFloat(v)) return MinMax(*single);
    if (auto range = Pair(v)) return MinMax(range->first, range->second);
    return std::nullopt;
}

std::optional<MinMaxColor> FieldForm<MinMaxColor>::Parse(const Json& v) {
    if (auto single = ParseColor(v)) return MinMaxColor(*single);
    if (!v.is_array() || v.size() != 2) return std::nullopt;
    auto a = ParseColor(v[0]);
    auto b = ParseColor(v[1]);
    if (!a || !b) return std::nullopt;
    return MinMaxColor(*a, *b);
}

std::optional<Gradient> FieldForm<Gradient>::Parse(const Json& v) {
    if (!v.is_array() || v.empty()) return std::nullopt;
    Gradient g;
    for (const Json& key : v) {
        // Both names are checked before the lookups below, so neither is read when absent.
        if (!key.is_object() || !key.contains("t") || !key.contains("color")) return std::nullopt;
        auto t = ParseFloat(key["t"]);
        auto color = ParseColor(key["color"]);
        if (!t || !color) return std::nullopt;
        // Keys stay in the order written; evaluation relies on t ascending.
        g.keys.push_back({*t, *color});
    }
    return g;
}

std::optional<Curve> FieldForm<Curve>::Parse(const Json& v) {
    Curve c;
    if (auto constant = ParseFloat(v)) {
        // One key is enough for a constant, since Evaluate holds it both before and after its t.
        c.keys.push_back({0, *constant});
        return c;
    }
    if (!v.is_array() || v.empty()) return std::nullopt;
    for (const Json& key : v) {
        auto point = Pair(key);
        if (!point) return std::nullopt;
        c.keys.push_back({point->first, point->second});
    }
    return c;
}

}  // namespace engine
