#pragma once

#include <nlohmann/json_fwd.hpp>

namespace engine {

// Applies the project's layer names, tags and layer collision matrix from
// {"layers": [...], "tags": [...], "ignoreCollisions": [["a", "b"], ...]}. Bad entries are
// logged and skipped; returns false when anything was skipped.
bool LoadProjectSettings(const nlohmann::json& settings);

}  // namespace engine
