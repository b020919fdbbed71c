#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

// Reads the optional fields of one component record. A field of the wrong kind, or a number
// that is not finite, is logged and leaves the value as it was.
class FieldReader {
public:
    FieldReader(const nlohmann::json& fields, std::string_view component)
        : fields_(fields), component_(component) {}

    bool Has(std::string_view key) const { return Find(key) != nullptr; }
    void Read(std::string_view key, float& value) const;
    void Read(std::string_view key, bool& value) const;
    void Read(std::string_view key, int& value) const;
    void Read(std::string_view key, Vec2& value) const;
    void Read(std::string_view key, std::string& value) const;
    // A layer mask given as a number or as a list of layer names.
    void ReadMask(std::string_view key, int& mask) const;
    const nlohmann::json* Find(std::string_view key) const;
    // Reports a bad field under this component's name.
    void Bad(std::string_view key, std::string_view why) const;
    static bool ToVec2(const nlohmann::json& j, Vec2& out);

private:
    const nlohmann::json& fields_;
    std::string_view component_;
};

}  // namespace engine
