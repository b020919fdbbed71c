/*
 * Reads typed values out of one JSON object and throws RecipeError, prefixed with the place in the
 * recipe, when a value is missing or has the wrong form. Values are looked up through find(),
 * directly or by way of raw(), which notes the key as used; the conversion helpers then check
 * them. Callers read the keys they know first and call finish() last, which rejects what is left
 * over. Numbers may be drawn from a shared generator, so the order of reads can affect the values.
 */
#include "Params.h"

#include <cmath>

namespace assetgen {

using nlohmann::json;

// Keeps a reference to the JSON and a plain pointer to the generator, so both must outlive this
// object. With a null generator, a [lo, hi] range is refused where a number is expected.
Params::Params(const json& object, std::string where, Rng* ranges)
    : json_(object), where_(std::move(where)), ranges_(ranges) {
    if (!json_.is_object()) fail("expected an object");
}

void Params::fail(const std::string& message) const {
    throw RecipeError(where_ + ": " + message);
}

void Params::failKey(const std::string& key, const std::string& message) const {
    fail("\"" + key + "\" " + message);
}

// Does not mark the key as used: a key that is only tested here still fails in finish().
bool Params::has(const std::string& key) const {
    return json_.contains(key);
}

// A missing key gives null and is not recorded. used_ is mutable so that the const getters can
// record their reads.
const json* Params::find(const std::string& key) const {
    auto it = json_.find(key);
    if (it == json_.end()) return nullptr;
    used_.insert(key);
    return &*it;
}

const json& Params::raw(const std::string& key) const {
    const json* value = find(key);
    if (!value) failKey(key, "is missing");
    return *value;
}

// A range such as [2, 6] is drawn anew on each call and advances the shared generator: reading a
// key twice can give two values, and reordering reads can change later draws.
float Params::toNumber(const std::string& key, const json& value) const {
    double v;
    if (value.is_number()) {
        v = value.get<double>();
    } else if (ranges_ && value.is_array() && value.size() == 2 && value[0].is_number() &&
               value[1].is_number()) {
        v = ranges_->range(value[0].get<double>(), value[1].get<double>());
    } else {
        failKey(key, ranges_ ? "must be a number or a [lo, hi] range" : "must be a number");
    }
    if (!std::isfinite(v)) failKey(key, "must be finite");
    return static_cast<float>(v);
}

float Params::numberIn(const std::string& key, const json& value) const {
    return toNumber(key, value);
}

float Params::number(const std::string& key, float fallback, float lo, float hi) const {
    const json* value = find(key);
    float v = value ? toNumber(key, *value) : fallback;
    // The fallback has to meet the same bounds as a given or drawn value.
    if (v < lo || v > hi) {
        failKey(key, "must be between " + json(lo).dump() + " and " + json(hi).dump());
    }
    return v;
}

// A value written 3.0 is refused, as the JSON library stores it as a float. Ranges are not
// accepted, and the fallback is returned without a bounds check.
int Params::integer(const std::string& key, int fallback, int lo, int hi) const {
    const json* value = find(key);
    if (!value) return fallback;
    if (!value->is_number_integer()) failKey(key, "must be a whole number");
    long long v = value->get<long long>();
    if (v < lo || v > hi) {
        failKey(key, "must be between " + std::to_string(lo) + " and " + std::to_string(hi));
    }
    return static_cast<int>(v);
}

bool Params::flag(const std::string& key, bool fallback) const {
    const json* value = find(key);
    if (!value) return fallback;
    if (!value->is_boolean()) failKey(key, "must be true or false");
    return value->get<bool>();
}

std::string Params::text(const std::string& key) const {
    const json& value = raw(key);
    if (!value.is_string()) failKey(key, "must be a string");
    return value.get<std::string>();
}

std::string Params::text(const std::string& key, const std::string& fallback) const {
    // text(key) looks the key up again and so marks it as used; has() alone would not.
    return has(key) ? text(key) : fallback;
}

Color Params::toColor(const std::string& key, const json& value) const {
    Color c;
    if (!value.is_string() || !parseHexColor(value.get<std::string>(), c)) {
        failKey(key, "must be a colour like \"#rrggbb\" or \"#rrggbbaa\"");
    }
    return c;
}

Color Params::color(const std::string& key) const {
    return toColor(key, raw(key));
}

Color Params::color(const std::string& key, const Color& fallback) const {
    const json* value = find(key);
    return value ? toColor(key, *value) : fallback;
}

std::vector<Color> Params::colors(const std::string& key,
                                  const std::vector<Color>& fallback) const {
    const json* value = find(key);
    if (!value) return fallback;
    if (!value->is_array() || value->empty()) failKey(key, "must be a non-empty list of colours");
    std::vector<Color> out;
    for (const json& item : *value) out.push_back(toColor(key, item));
    return out;
}

ColorRamp Params::ramp(const std::string& key) const {
    const json& value = raw(key);
    if (!value.is_array() || value.empty()) failKey(key, "must be a list of [position, colour]");
    std::vector<ColorRamp::Stop> stops;
    for (const json& stop : value) {
        // The position must be a plain number; a range is refused here even with a generator set.
        if (!stop.is_array() || stop.size() != 2 || !stop[0].is_number()) {
            failKey(key, "must be a list of [position, colour]");
        }
        stops.push_back({static_cast<float>(stop[0].get<double>()), toColor(key, stop[1])});
    }
    return ColorRamp(std::move(stops));
}

Vec2 Params::toVec2(const std::string& key, const json& value) const {
    if (!value.is_array() || value.size() != 2) failKey(key, "must be a pair [x, y]");
    // Braces evaluate left to right, so x is drawn before y when both are ranges, as in [[1, 2],
    // [3, 4]].
    return {toNumber(key, value[0]), toNumber(key, value[1])};
}

Vec2 Params::vec2(const std::string& key) const {
    return toVec2(key, raw(key));
}

Vec2 Params::vec2(const std::string& key, Vec2 fallback) const {
    const json* value = find(key);
    return value ? toVec2(key, *value) : fallback;
}

// A pair here is the two bounds themselves and is not drawn from: 3 gives {3, 3}, [2, 5] gives {2,
// 5}, and [5, 2] fails.
Vec2 Params::span(const std::string& key, Vec2 fallback) const {
    const json* value = find(key);
    if (!value) return fallback;
    if (value->is_number()) {
        float v = toNumber(key, *value);
        return {v, v};
    }
    Vec2 v = toVec2(key, *value);
    if (v.x > v.y) failKey(key, "must be [lo, hi] with lo <= hi");
    return v;
}

// Like span() but without the order check, since [16, 8] is simply x and y.
Vec2 Params::pair(const std::string& key, float fallback) const {
    const json* value = find(key);
    if (!value) return {fallback, fallback};
    if (value->is_number()) {
        float v = toNumber(key, *value);
        return {v, v};
    }
    return toVec2(key, *value);
}

std::vector<float> Params::numbers(const std::string& key, size_t count) const {
    const json& value = raw(key);
    if (!value.is_array() || value.size() != count) {
        failKey(key, "must be a list of " + std::to_string(count) + " numbers");
    }
    std::vector<float> out;
    for (const json& item : value) out.push_back(toNumber(key, item));
    return out;
}

std::vector<Vec2> Params::points(const std::string& key) const {
    const json& value = raw(key);
    if (!value.is_array() || value.empty()) failKey(key, "must be a list of [x, y] points");
    std::vector<Vec2> out;
    for (const json& item : value) out.push_back(toVec2(key, item));
    return out;
}

// The child records its own used keys and needs its own finish(); the parent counts the whole
// value as read. Both draw from the same generator.
Params Params::child(const std::string& key) const {
    return Params(raw(key), where_ + ": " + key, ranges_);
}

std::vector<Params> Params::children(const std::string& key, const std::string& label) const {
    const json& value = raw(key);
    if (!value.is_array()) failKey(key, "must be a list of objects");
    std::vector<Params> out;
    for (size_t i = 0; i < value.size(); ++i) {
        out.emplace_back(value[i], where_ + ": " + label + " " + std::to_string(i + 1), ranges_);
    }
    return out;
}

// Must come after the last read. It checks the keys of this object only, not those nested inside
// its values, and stops at the first unread one.
void Params::finish() const {
    for (auto it = json_.begin(); it != json_.end(); ++it) {
        if (!used_.count(it.key())) failKey(it.key(), "is not a known parameter here");
    }
}

}  // namespace assetgen
