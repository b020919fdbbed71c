#pragma once

#include <string>

#include "engine/resources/ComponentRegistry.h"

namespace engine {

class Engine;

// Scene files: assets/Scenes/<name>.json holds {"roots": [object trees, as in templates],
// "settings": {...}}. Loading one builds every root in one batch, so all of them exist before
// the first Awake; the engine has already destroyed what was not kept across loads.
class Scenes {
public:
    // Makes Engine::LoadScene build scene files.
    static void Install(Engine& engine);
    // Builds the named scene's roots now; false (logged) when the file is missing or bad.
    static bool Build(const std::string& name);
    // The "settings" object of the scene built last; empty when it had none.
    static const Json& ActiveSettings();
};

}  // namespace engine
