#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/Math.h"

// One block of a map file: kind, placement and the link of its own fixed joint. Missing keys
// keep these defaults (empty names, zero vectors, a zero quaternion), as other writers rely on.
struct JsonBlock {
    std::string objName;
    std::string iD;
    engine::Vec2 pos;
    engine::Quat rot{0, 0, 0, 0};
    engine::Vec3 scale;
    std::string connectedRbName;
    engine::Vec2 connectedAnchor;
    // Where the record stood in its file's list, for log lines; not written.
    size_t recordIndex = 0;

    // Appends the record as compact JSON, keys in file order, each float in the fewest digits
    // that read back to the same float.
    void AppendJson(std::string& out) const;
    // Any JSON number form is read; unknown keys are ignored. A value of the wrong type, a
    // number that is not finite or lies far beyond any map, gives nullopt and says why.
    static std::optional<JsonBlock> FromJson(const nlohmann::json& record, std::string* problem);

    // Coordinates and anchors beyond this are not a map's: the physics would not survive them.
    static constexpr float kMaxCoordinate = 10000;
    static constexpr float kMaxScale = 1000;
    // A unit quaternion's parts never exceed 1; anything far past that is not a rotation.
    static constexpr float kMaxQuaternionPart = 1000;
};
