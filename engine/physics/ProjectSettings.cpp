/*
 * Loads the layer names and then rebuilds the layer collision matrix from pairs of those names.
 * Layers::Load has to come first because NameToLayer resolves each pair against what it loaded.
 */
#include "engine/physics/ProjectSettings.h"

#include <nlohmann/json.hpp>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/LayerCollisionMatrix.h"

namespace engine {

bool LoadProjectSettings(const nlohmann::json& settings) {
    bool clean = Layers::Load(settings);
    if (!settings.is_object()) return false;
    // Clears pairs ignored by an earlier load, even when the new settings have no
    // "ignoreCollisions".
    LayerCollisionMatrix::Reset();
    auto it = settings.find("ignoreCollisions");
    if (it == settings.end()) return clean;
    if (!it->is_array()) {
        Log::Error("project settings: \"ignoreCollisions\" must be a list of layer pairs");
        return false;
    }
    for (const auto& pair : *it) {
        bool valid =
            pair.is_array() && pair.size() == 2 && pair[0].is_string() && pair[1].is_string();
        // A malformed pair becomes -1, so it shares the unknown-name path below.
        int a = valid ? Layers::NameToLayer(pair[0].get<std::string>()) : -1;
        int b = valid ? Layers::NameToLayer(pair[1].get<std::string>()) : -1;
        if (a < 0 || b < 0) {
            Log::Error("project settings: skipped ignoreCollisions entry " + pair.dump());
            clean = false;
            continue;
        }
        LayerCollisionMatrix::SetIgnore(a, b, true);
    }
    return clean;
}

}  // namespace engine
