#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Math.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine::uijson {

// Field readers for the interface components. A field that is absent leaves the value as it
// is; one of the wrong type or out of range is logged and skipped, never half applied.
void Read(const Json& fields, std::string_view key, float* out);
void Read(const Json& fields, std::string_view key, int* out);
void Read(const Json& fields, std::string_view key, bool* out);
void Read(const Json& fields, std::string_view key, std::string* out);
// [x, y]
void Read(const Json& fields, std::string_view key, Vec2* out);
// "#RRGGBB", "#RRGGBBAA" or [r, g, b] / [r, g, b, a] in 0..1
void Read(const Json& fields, std::string_view key, Color* out);

void ReportBadField(std::string_view key, const Json& value);

// An enumeration stored by name.
template <class E>
void ReadEnum(const Json& fields, std::string_view key,
              std::initializer_list<std::pair<const char*, E>> names, E* out) {
    auto it = fields.find(key);
    if (it == fields.end()) return;
    if (it->is_string())
        for (auto& [name, value] : names)
            if (*it == name) {
                *out = value;
                return;
            }
    ReportBadField(key, *it);
}

// Calls `found` with the object at the path (from the template root) once the tree is built.
void ReadPath(const Json& fields, std::string_view key, TemplateContext& ctx,
              std::function<void(GameObject&)> found);

}  // namespace engine::uijson
