#pragma once

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Layers.h"

// The committed assets/ProjectSettings.json: from the build tree under ctest, else from the
// source tree when the test binary runs from the repository root.
inline nlohmann::json ReadProjectSettings() {
    const char* dir = std::getenv("BORVALE_ASSETS");
    std::ifstream in(std::string(dir ? dir : "assets") + "/ProjectSettings.json");
    return nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
}

// Names the engine's layers as the game's settings file does.
inline void UseProjectLayers() {
    const nlohmann::json settings = ReadProjectSettings();
    if (!settings.is_object()) return;
    const nlohmann::json layers = settings.value("layers", nlohmann::json::array());
    for (int i = 0; i < 32; ++i)
        engine::Layers::SetName(
            i, i < static_cast<int>(layers.size()) ? layers[i].get<std::string>() : "");
}
