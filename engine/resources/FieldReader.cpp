/*
 * Converts JSON values to engine types and reads them out of template records, reporting what does
 * not fit. The parse functions return nothing for a bad value and log nothing; FieldReader looks
 * up the key, adds the place and field name, and passes the message to the context. References to
 * other objects are queued there and resolved later. Child readers share the context and place but
 * extend the field prefix.
 */
#include "engine/resources/FieldReader.h"

#include <cmath>
#include <limits>

#include "engine/core/Layers.h"

namespace engine {
namespace {

const Json& EmptyObject() {
    // Static because a FieldReader keeps only a reference to its fields, which must outlive it.
    static const Json empty = Json::object();
    return empty;
}

// Reads one component by index from an array or by name from an object; a missing or non-numeric
// one gives nothing.
std::optional<float> Axis(const Json& value, size_t index, const char* name) {
    if (value.is_array()) return index < value.size() ? ParseFloat(value[index]) : std::nullopt;
    auto it = value.find(name);
    return it != value.end() ? ParseFloat(*it) : std::nullopt;
}

}  // namespace

std::optional<int> ParseInt(const Json& value) {
    // Unsigned values are checked apart, since one above the int64_t range would not survive the
    // signed read below. A value such as 3.0 is a JSON float and is refused.
    if (value.is_number_unsigned()) {
        auto n = value.get<uint64_t>();
        if (n > uint64_t(std::numeric_limits<int>::max())) return std::nullopt;
        return static_cast<int>(n);
    }
    if (!value.is_number_integer()) return std::nullopt;
    auto n = value.get<int64_t>();
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(n);
}

std::optional<float> ParseFloat(const Json& value) {
    if (!value.is_number()) return std::nullopt;
    double d = value.get<double>();
    // The range is checked while still a double: 1e39 is finite there but does not fit a float.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(d);
}

std::optional<Vec3> ParseVec3(const Json& value, float defaultZ) {
    if (value.is_array() ? value.size() < 2 || value.size() > 3 : !value.is_object())
        return std::nullopt;
    auto x = Axis(value, 0, "x");
    auto y = Axis(value, 1, "y");
    // Presence is settled before parsing, so [1, 2] takes the default z while [1, 2, "a"] is
    // refused rather than defaulted.
    bool hasZ = value.is_array() ? value.size() == 3 : value.contains("z");
    auto z = hasZ ? Axis(value, 2, "z") : std::optional<float>(defaultZ);
    if (!x || !y || !z) return std::nullopt;
    return Vec3{*x, *y, *z};
}

std::optional<Vec2> ParseVec2(const Json& value) {
    // A z is refused here because ParseVec3 would accept it and it would then be silently lost.
    if (value.is_array() ? value.size() != 2 : value.contains("z")) return std::nullopt;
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
    if (value.is_array() ? value.size() < 3 || value.size() > 4 : !value.is_object())
        return std::nullopt;
    bool hasAlpha = value.is_array() ? value.size() == 4 : value.contains("a");
    auto r = Axis(value, 0, "r");
    auto g = Axis(value, 1, "g");
    auto b = Axis(value, 2, "b");
    // A missing alpha means opaque, but a malformed one makes the whole colour bad.
    auto a = hasAlpha ? Axis(value, 3, "a") : std::optional<float>(1.0f);
    if (!r || !g || !b || !a) return std::nullopt;
    return Color{*r, *g, *b, *a};
}

// Takes a copy of the context's current place, so later reports still name this record after the
// context has moved on.
FieldReader::FieldReader(const Json& fields, TemplateContext& ctx)
    : FieldReader(fields, ctx, ctx.place(), {}) {}

FieldReader::FieldReader(const Json& fields, TemplateContext& ctx, TemplatePlace place,
                         std::string prefix)
    : fields_(fields), ctx_(&ctx), place_(std::move(place)), prefix_(std::move(prefix)) {}

const Json* FieldReader::Find(std::string_view key) const {
    if (!fields_.is_object()) return nullptr;
    auto it = fields_.find(key);
    return it == fields_.end() ? nullptr : &*it;
}

void FieldReader::Bad(std::string_view key, std::string_view expected) const {
    const Json* value = Find(key);
    Report(key, "should be " + std::string(expected) + (value ? ", not " + value->dump() : ""));
}

void FieldReader::Report(std::string_view key, std::string_view problem) const {
    ctx_->Report(place_, "field '" + Name(key) + "' " + std::string(problem));
}

bool FieldReader::ReadMask(std::string_view key, int& mask) const {
    const Json* value = Find(key);
    if (!value) return false;
    // A number is taken as the bits themselves, so -1 selects every layer.
    if (auto bits = ParseInt(*value)) {
        mask = *bits;
        return true;
    }
    if (!value->is_array()) {
        Bad(key, "a mask or a list of layer names");
        return false;
    }
    unsigned bits = 0;
    for (const Json& name : *value) {
        int layer = name.is_string() ? Layers::NameToLayer(name.get<std::string>()) : -1;
        if (layer < 0) {
            ctx_->Report(place_,
                         "field '" + Name(key) + "': " + name.dump() + " is not a layer name");
            continue;
        }
        // Layers 0 and 3 give 1 | 8 = 9. The shift is unsigned so that layer 31 does not overflow.
        // If no name is known the mask becomes 0 and still counts as read.
        bits |= 1u << layer;
    }
    mask = static_cast<int>(bits);
    return true;
}

void FieldReader::ReadPath(std::string_view key, std::function<void(GameObject&)> found) const {
    std::string path;
    if (!Read(key, path)) return;
    // The lambda owns copies of the reader, path and key, since the caller's are gone by the time
    // it runs. The reader's JSON is still only referenced: Report does not touch it, but Bad does
    // and needs it alive.
    ctx_->Defer([self = *this, path, field = std::string(key), found = std::move(found)] {
        if (GameObject* target = self.ctx_->FindByPath(path))
            found(*target);
        else
            self.Report(field, "names '" + path + "', which is not in the template");
    });
}

void FieldReader::ReadReference(std::string_view key, Ref<GameObject>& out) const {
    // `out` is captured by reference, so it must stay at the same address until the deferred work
    // has run.
    ReadPath(key, [&out](GameObject& target) { out = &target; });
}

FieldReader FieldReader::Child(std::string_view key) const {
    const Json* value = Find(key);
    if (value && !value->is_object()) Bad(key, "an object");
    return Nested(value && value->is_object() ? *value : EmptyObject(), key);
}

FieldReader FieldReader::Nested(const Json& fields, std::string_view name) const {
    // Prefixes build up: "b" inside "a" reports its field "c" as "a.b.c".
    return FieldReader(fields, *ctx_, place_, Name(name) + ".");
}

}  // namespace engine
