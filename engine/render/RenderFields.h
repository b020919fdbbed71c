#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Curves.h"

namespace engine {

// Reads a component's template fields. A field that is present but malformed is logged with
// the component's name and left at its default; absent fields are silently kept.
class RenderFields {
public:
    RenderFields(const nlohmann::json& fields, std::string_view component)
        : fields_(fields), component_(component) {}

    bool Has(std::string_view key) const { return fields_.is_object() && fields_.contains(key); }
    // A nested object, or an empty one.
    RenderFields Child(std::string_view key) const;

    void Read(std::string_view key, float& out) const;
    void Read(std::string_view key, int& out) const;
    void Read(std::string_view key, bool& out) const;
    void Read(std::string_view key, std::string& out) const;
    void Read(std::string_view key, Vec2& out) const;
    void Read(std::string_view key, Vec3& out) const;
    void Read(std::string_view key, Color& out) const;
    // A number, or [min, max].
    void Read(std::string_view key, MinMax& out) const;
    // A colour, or [colour, colour].
    void Read(std::string_view key, MinMaxColor& out) const;
    // [{"t": 0, "color": "#ffffffff"}, ...]
    void Read(std::string_view key, Gradient& out) const;
    // A number (constant), or [[t, value], ...]
    void Read(std::string_view key, Curve& out) const;
    // One of `names`; the index is written.
    void ReadChoice(std::string_view key, std::initializer_list<const char*> names, int& out) const;

    void Bad(std::string_view key, std::string_view expected) const;
    const nlohmann::json* Find(std::string_view key) const;

    // "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] in 0..1.
    static bool ParseColor(const nlohmann::json& j, Color& out);
    // [x, y] or [x, y, z].
    static bool ParseVec3(const nlohmann::json& j, Vec3& out);

private:
    const nlohmann::json& fields_;
    std::string component_;
};

}  // namespace engine
