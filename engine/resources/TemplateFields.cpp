/*
 * Turns the JSON values of a template into typed component fields. The Parse functions judge one
 * value and give nullopt for a shape or range they do not accept, without reporting it. Most
 * ReadField overloads hand such a parser, with a phrase for the message, to ReadWith, which finds
 * the key, stores a good value and reports a bad one. References take two steps: the path is read
 * at once, but the lookup waits in the context until the tree is there to search.
 */
#include "engine/resources/TemplateFields.h"

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Layers.h"

namespace engine {
namespace {

// Takes one number by position from an array or by name from an object. An absent element gives
// nullopt, just as one that is not a number does.
std::optional<float> Axis(const Json& value, size_t index, const char* name) {
    if (value.is_array()) return index < value.size() ? ParseFloat(value[index]) : std::nullopt;
    auto it = value.find(name);
    return it != value.end() ? ParseFloat(*it) : std::nullopt;
}

template <class T, class Parse>
bool ReadWith(const Json& fields, std::string_view key, T* out, TemplateContext& ctx,
              const char* expected, Parse parse) {
    auto it = fields.find(key);
    if (it == fields.end()) return false;
    std::optional<T> value = parse(*it);
    if (!value) {
        ctx.Report("field '" + std::string(key) + "' should be " + expected + ", not " +
                   it->dump());
        return false;
    }
    *out = std::move(*value);
    return true;
}

}  // namespace

std::optional<int> ParseInt(const Json& value) {
    // Unsigned values are checked before any signed read, where a huge one could turn negative.
    // 3000000000 is above 2147483647, so it gives nullopt.
    if (value.is_number_unsigned()) {
        auto n = value.get<uint64_t>();
        if (n > uint64_t(std::numeric_limits<int>::max())) return std::nullopt;
        return static_cast<int>(n);
    }
    // 5.0 is held as a floating-point number, so it is refused even though its value is whole.
    if (!value.is_number_integer()) return std::nullopt;
    auto n = value.get<int64_t>();
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(n);
}

std::optional<float> ParseFloat(const Json& value) {
    if (!value.is_number()) return std::nullopt;
    double d = value.get<double>();
    // Checked while still a double, because casting a value outside float's range is undefined:
    // 1e39 stops here.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(d);
}

std::optional<Vec3> ParseVec3(const Json& value, float defaultZ) {
    if (value.is_array() ? value.size() < 2 || value.size() > 3 : !value.is_object())
        return std::nullopt;
    auto x = Axis(value, 0, "x");
    auto y = Axis(value, 1, "y");
    // Tells a missing z from a bad one: [1, 2] takes defaultZ, while [1, 2, "a"] makes the whole
    // vector nullopt.
    bool hasZ = value.is_array() ? value.size() == 3 : value.contains("z");
    auto z = hasZ ? Axis(value, 2, "z") : std::optional<float>(defaultZ);
    if (!x || !y || !z) return std::nullopt;
    return Vec3{*x, *y, *z};
}

std::optional<Vec2> ParseVec2(const Json& value) {
    // A three-element array is refused here, since ParseVec3 would accept it. An object may carry
    // a z, which must still be a number and is then dropped.
    if (value.is_array() && value.size() != 2) return std::nullopt;
    auto v = ParseVec3(value);
    if (!v) return std::nullopt;
    return v->xy();
}

std::optional<Color> ParseColor(const Json& value) {
    if (value.is_string()) {
        Color c;
        if (!Color::FromHtml(value.get<std::string>(), &c)) return std::nullopt;
        return c;
    }
    // Alpha is optional but not forgiving: [1, 0, 0] becomes opaque, while a fourth element that
    // is not a number refuses the colour.
    bool hasAlpha = value.is_array() ? value.size() == 4 : value.contains("a");
    if (value.is_array() ? value.size() < 3 || value.size() > 4 : !value.is_object())
        return std::nullopt;
    auto r = Axis(value, 0, "r");
    auto g = Axis(value, 1, "g");
    auto b = Axis(value, 2, "b");
    auto a = hasAlpha ? Axis(value, 3, "a") : std::optional<float>(1.0f);
    if (!r || !g || !b || !a) return std::nullopt;
    return Color{*r, *g, *b, *a};
}

bool ReadField(const Json& fields, std::string_view key, bool* out, TemplateContext& ctx) {
    return ReadWith(fields, key, out, ctx, "true or false", [](const Json& v) {
        return v.is_boolean() ? std::optional<bool>(v.get<bool>()) : std::nullopt;
    });
}

bool ReadField(const Json& fields, std::string_view key, int* out, TemplateContext& ctx) {
    return ReadWith(fields, key, out, ctx, "a whole number", ParseInt);
}

bool ReadField(const Json& fields, std::string_view key, float* out, TemplateContext& ctx) {
    return ReadWith(fields, key, out, ctx, "a number", ParseFloat);
}

bool ReadField(const Json& fields, std::string_view key, std::string* out, TemplateContext& ctx) {
    return ReadWith(fields, key, out, ctx, "a string", [](const Json& v) {
        return v.is_string() ? std::optional<std::string>(v.get<std::string>()) : std::nullopt;
    });
}

bool ReadField(const Json& fields, std::string_view key, Vec2* out, TemplateContext& ctx) {
    return ReadWith(fields, key, out, ctx, "[x, y]", ParseVec2);
}

bool ReadField(const Json& fields, std::string_view key, Vec3* out, TemplateContext& ctx) {
    // The lambda lets defaultZ apply; a plain pointer to ParseVec3 would need both arguments.
    return ReadWith(fields, key, out, ctx, "[x, y, z]", [](const Json& v) { return ParseVec3(v); });
}

bool ReadField(const Json& fields, std::string_view key, Color* out, TemplateContext& ctx) {
    return ReadWith(fields, key, out, ctx, "a colour", ParseColor);
}

bool ReadLayerMask(const Json& fields, std::string_view key, int* out, TemplateContext& ctx) {
    auto it = fields.find(key);
    if (it == fields.end()) return false;
    const std::string field(key);
    if (!it->is_array()) {
        ctx.Report(field + ": wants a list of layer names");
        return false;
    }
    std::vector<std::string> names;
    for (const Json& name : *it) {
        // The type test must come first, because get<std::string>() throws on a value that is not
        // a string.
        if (!name.is_string() || Layers::NameToLayer(name.get<std::string>()) < 0) {
            ctx.Report(field + ": " + name.dump() + " is not a layer name");
            continue;
        }
        names.push_back(name.get<std::string>());
    }
    *out = Layers::GetMask(names);
    // True even for an empty list or one whose names were all dropped; *out is then the mask of no
    // names.
    return true;
}

void ReadReference(const Json& fields, std::string_view key, Ref<GameObject>* out,
                   TemplateContext& ctx) {
    std::string path;
    if (!ReadField(fields, key, &path, ctx)) return;
    // Remembered now, because another object may be current by the time the deferred call runs.
    GameObject* reader = ctx.current();
    // Holds ctx by reference and out as a bare pointer, so both must outlive the deferred call.
    // The key is copied because a string_view does not own its text.
    ctx.Defer([&ctx, out, path, reader, field = std::string(key)] {
        GameObject* target = ctx.FindByPath(path);
        if (!target) {
            // The reader is current just for this report; the previous object is put back so that
            // later deferred calls find the context unchanged.
            GameObject* now = ctx.current();
            ctx.SetCurrent(reader);
            ctx.Report("field '" + field + "' names '" + path + "', which is not in the template");
            ctx.SetCurrent(now);
        }
        *out = target;
    });
}

}  // namespace engine
