#pragma once

#include "engine/render/Curves.h"
#include "engine/resources/FieldReader.h"

// How the effect curves are written in templates.
namespace engine {

// A number, or [min, max].
template <>
struct FieldForm<MinMax> {
    static std::optional<MinMax> Parse(const Json& v);
    static std::string Expected() { return "a number or [min, max]"; }
};

// A colour, or [colour, colour].
template <>
struct FieldForm<MinMaxColor> {
    static std::optional<MinMaxColor> Parse(const Json& v);
    static std::string Expected() { return "a colour or [colour, colour]"; }
};

// [{"t": 0, "color": "#ffffffff"}, ...]
template <>
struct FieldForm<Gradient> {
    static std::optional<Gradient> Parse(const Json& v);
    static std::string Expected() { return "[{\"t\": 0, \"color\": \"#RRGGBBAA\"}, ...]"; }
};

// A number (constant), or [[t, value], ...].
template <>
struct FieldForm<Curve> {
    static std::optional<Curve> Parse(const Json& v);
    static std::string Expected() { return "a number or [[t, value], ...]"; }
};

}  // namespace engine
