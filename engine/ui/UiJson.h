#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/Alignment.h"

namespace engine::uijson {

// An enumeration stored by name; an unknown name is reported and leaves *out as it is.
template <class E>
void ReadEnum(const Json& fields, std::string_view key,
              std::initializer_list<std::pair<const char*, E>> names, E* out,
              TemplateContext& ctx) {
    auto it = fields.find(key);
    if (it == fields.end()) return;
    if (it->is_string()) {
        std::string_view text = it->get_ref<const std::string&>();
        for (auto& [name, value] : names)
            if (text == name) {
                *out = value;
                return;
            }
    }
    ctx.Report("field '" + std::string(key) + "' has the unknown value " + it->dump());
}

// An alignment stored by its name ("UpperLeft" … "LowerRight").
void ReadAlignment(const Json& fields, std::string_view key, Alignment* out, TemplateContext& ctx);

// Calls `found` with the object at the path once the whole tree exists; a path that finds
// nothing is reported.
void ReadPath(const Json& fields, std::string_view key, TemplateContext& ctx,
              std::function<void(GameObject&)> found);

}  // namespace engine::uijson
