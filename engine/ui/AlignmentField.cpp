/*
 * Converts an alignment's JSON name to its enum value and spells out the accepted names.
 */
#include "engine/ui/AlignmentField.h"

#include <array>
#include <string_view>

namespace engine {
namespace {

// Must keep the order of the Alignment enumerators, because Parse casts the index: "MiddleCenter"
// at 4 becomes Alignment::MiddleCenter.
constexpr std::array<std::string_view, 9> kNames = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                                    "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                    "LowerLeft",  "LowerCenter",  "LowerRight"};

}  // namespace

// Names match exactly, case included; anything else, or a non-string, gives nullopt.
std::optional<Alignment> FieldForm<Alignment>::Parse(const Json& v) {
    if (!v.is_string()) return std::nullopt;
    for (size_t i = 0; i < kNames.size(); ++i)
        if (v.get_ref<const std::string&>() == kNames[i]) return static_cast<Alignment>(i);
    return std::nullopt;
}

std::string FieldForm<Alignment>::Expected() {
    std::string list;
    for (std::string_view name : kNames) list += (list.empty() ? "" : ", ") + std::string(name);
    return "one of " + list;
}

}  // namespace engine
