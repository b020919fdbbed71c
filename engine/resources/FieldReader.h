#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {

// The forms a template value may take. Numbers must be finite; an int is a whole JSON number;
// vectors are [x, y(, z)] or {"x":…, "y":…(, "z":…)}; colours are "#RRGGBB", "#RRGGBBAA",
// [r, g, b(, a)] or {"r":…, "g":…, "b":…(, "a":…)} in 0–1.
std::optional<int> ParseInt(const Json& value);
std::optional<float> ParseFloat(const Json& value);
// A missing z reads as `defaultZ`.
std::optional<Vec3> ParseVec3(const Json& value, float defaultZ = 0);
std::optional<Vec2> ParseVec2(const Json& value);
std::optional<Color> ParseColor(const Json& value);

// How a value of type T is written in a template. Other modules add their own types (curves,
// alignments, game enumerations) by specialising it next to the type.
template <class T>
struct FieldForm;

template <>
struct FieldForm<bool> {
    static std::optional<bool> Parse(const Json& v) {
        return v.is_boolean() ? std::optional<bool>(v.get<bool>()) : std::nullopt;
    }
    static std::string Expected() { return "true or false"; }
};

template <>
struct FieldForm<int> {
    static std::optional<int> Parse(const Json& v) { return ParseInt(v); }
    static std::string Expected() { return "a whole number"; }
};

template <>
struct FieldForm<float> {
    static std::optional<float> Parse(const Json& v) { return ParseFloat(v); }
    static std::string Expected() { return "a number"; }
};

template <>
struct FieldForm<std::string> {
    static std::optional<std::string> Parse(const Json& v) {
        return v.is_string() ? std::optional<std::string>(v.get<std::string>()) : std::nullopt;
    }
    static std::string Expected() { return "a string"; }
};

template <>
struct FieldForm<Vec2> {
    static std::optional<Vec2> Parse(const Json& v) { return ParseVec2(v); }
    static std::string Expected() { return "[x, y]"; }
};

template <>
struct FieldForm<Vec3> {
    static std::optional<Vec3> Parse(const Json& v) { return ParseVec3(v); }
    static std::string Expected() { return "[x, y, z]"; }
};

template <>
struct FieldForm<Color> {
    static std::optional<Color> Parse(const Json& v) { return ParseColor(v); }
    static std::string Expected() { return "a colour"; }
};

// A list whose every item has T's form; one bad item makes the whole list bad.
template <class T>
struct FieldForm<std::vector<T>> {
    static std::optional<std::vector<T>> Parse(const Json& v) {
        if (!v.is_array()) return std::nullopt;
        std::vector<T> items;
        items.reserve(v.size());
        for (const Json& item : v) {
            std::optional<T> parsed = FieldForm<T>::Parse(item);
            if (!parsed) return std::nullopt;
            items.push_back(std::move(*parsed));
        }
        return items;
    }
    static std::string Expected() { return "a list of " + FieldForm<T>::Expected(); }
};

// Reads the fields of one record of a template (an object's own fields, a component's, or an
// object nested in them). Every problem is reported through the template context, naming the
// template, the object's path, the component and the field. A missing field leaves the value
// as it is (its default); so does a malformed one, which is reported.
class FieldReader {
public:
    FieldReader(const Json& fields, TemplateContext& ctx);

    bool Has(std::string_view key) const { return Find(key) != nullptr; }
    const Json* Find(std::string_view key) const;

    // Returns true when it stored a value.
    template <class T>
    bool Read(std::string_view key, T& out) const {
        const Json* value = Find(key);
        if (!value) return false;
        std::optional<T> parsed = FieldForm<T>::Parse(*value);
        if (!parsed) {
            Bad(key, FieldForm<T>::Expected());
            return false;
        }
        out = std::move(*parsed);
        return true;
    }

    // An enumeration written by name.
    template <class E>
    bool ReadEnum(std::string_view key, std::initializer_list<std::pair<const char*, E>> names,
                  E& out) const {
        const Json* value = Find(key);
        if (!value) return false;
        if (value->is_string())
            for (const auto& [name, e] : names)
                if (value->get_ref<const std::string&>() == name) {
                    out = e;
                    return true;
                }
        std::string list;
        for (const auto& entry : names)
            list += (list.empty() ? "" : ", ") + std::string(entry.first);
        Bad(key, "one of " + list);
        return false;
    }

    // A layer mask, written as a number or as a list of layer names; names that are not
    // layers are reported and left out.
    bool ReadMask(std::string_view key, int& mask) const;

    // A field naming another object of the same template by its path ("Child/Grandchild", ""
    // for the root). It is resolved once the whole tree exists, before any lifecycle call; a
    // path that finds nothing is reported and leaves `out` as it is.
    void ReadReference(std::string_view key, Ref<GameObject>& out) const;
    // The same, calling `found` with the object instead; it may report through a copy of
    // this reader.
    void ReadPath(std::string_view key, std::function<void(GameObject&)> found) const;

    // The object in a field, read with its key as a prefix ("emission.rateOverTime"); an
    // empty one when the field is missing or not an object (which is reported).
    FieldReader Child(std::string_view key) const;
    // Any object of the data below this record, its fields reported under `name`.
    FieldReader Nested(const Json& fields, std::string_view name) const;

    // Reports "field 'key' should be <expected>, not <value>".
    void Bad(std::string_view key, std::string_view expected) const;
    // Reports "field 'key' <problem>".
    void Report(std::string_view key, std::string_view problem) const;

private:
    FieldReader(const Json& fields, TemplateContext& ctx, TemplatePlace place, std::string prefix);
    std::string Name(std::string_view key) const { return prefix_ + std::string(key); }

    const Json& fields_;
    TemplateContext* ctx_;
    TemplatePlace place_;
    std::string prefix_;
};

}  // namespace engine
