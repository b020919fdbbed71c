/*
 * Loads a scene file and builds its root objects. Build checks the file, its "roots" list and the
 * engine before it creates anything, so a refused scene leaves no partial tree. The settings sit
 * in one static JSON object that Build writes and ActiveSettings returns by reference, so that
 * reference shows the new values after the next Build.
 */
#include "engine/resources/Scenes.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TemplateBuilder.h"

namespace engine {
namespace {

Json& Settings() {
    static Json settings = Json::object();
    return settings;
}

bool Fail(const std::string& name, const std::string& problem) {
    Log::Error("scene '" + name + "' not loaded: " + problem);
    return false;
}

}  // namespace

void Scenes::Install(Engine& engine) {
    engine.SetSceneLoader(&Scenes::Build);
}

bool Scenes::Build(const std::string& name) {
    // Cleared first, so a missing or malformed scene file does not leave the previous scene's
    // settings in place.
    Settings() = Json::object();
    std::string source = "Scenes/" + name;
    auto text = Resources::Text(source);
    if (!text) return Fail(name, "no file " + source + ".json");
    Json doc;
    try {
        doc = Json::parse(*text);
    } catch (const Json::parse_error& e) {
        return Fail(name, e.what());
    }
    if (!doc.is_object()) return Fail(name, "the file is not a JSON object");
    auto roots = doc.find("roots");
    if (roots == doc.end() || !roots->is_array()) return Fail(name, "it has no \"roots\" list");
    if (auto settings = doc.find("settings"); settings != doc.end()) {
        if (settings->is_object())
            Settings() = *settings;
        else
            Log::Error("scene '" + name + "': \"settings\" should be an object; ignored");
    }

    Engine* engine = Engine::Current();
    if (!engine) return Fail(name, "no engine is running");
    // Declared outside the loop so that it spans all the roots.
    ConstructionBatch batch(*engine);
    for (const Json& root : *roots)
        TemplateBuilder::Build(ObjectTemplate::FromJson(root, source), nullptr);
    return true;
}

const Json& Scenes::ActiveSettings() {
    return Settings();
}

}  // namespace engine
