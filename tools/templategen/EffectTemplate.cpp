/*
 * Builds effect trees by layering particle fields: a preset at the bottom, the system's own keys
 * over it, then a shared sorting layer where none is named. EffectTemplate does this for the root
 * system and again for the rest, which become children.
 */
#include "EffectTemplate.h"

namespace templategen {

namespace {

// Keys of a system row that place or name it rather than describe the particles.
bool IsPlacementKey(const std::string& key) {
    return key == "name" || key == "preset" || key == "position";
}

}  // namespace

Json ParticleComponent(const Json& system, const Tables& tables, const std::string& where) {
    Row row(system, where);
    Json fields = Json::object();
    if (row.Has("preset")) {
        std::string preset = row.String("preset");
        const Json& presets = Member(tables.effects, "presets");
        auto it = presets.find(preset);
        if (it == presets.end()) row.Fail("unknown preset \"" + preset + "\"");
        // A copy, so the system's keys below change this component and not the shared preset.
        fields = *it;
    }
    // Whole keys are replaced: a nested object in the system drops the preset's object of that key
    // and is not merged with it.
    for (auto it = system.begin(); it != system.end(); ++it)
        if (!IsPlacementKey(it.key())) fields[it.key()] = it.value();
    std::string layer = Member(tables.effects, "rules").value("sortingLayer", "");
    // Indexing creates "renderer" when it is absent, so the layer can be set either way.
    if (!layer.empty() && !fields["renderer"].contains("sortingLayer"))
        fields["renderer"]["sortingLayer"] = layer;

    Json component = {{"type", "ParticleSystem"}};
    component.update(fields);
    return component;
}

Json EffectTemplate(const Json& effect, const Tables& tables, const std::string& table) {
    Row row(effect, table + " " + effect.value("name", "?"));
    std::string name = row.String("name");
    const Json& systems = Member(effect, "systems");
    if (!systems.is_array() || systems.empty()) row.Fail("needs a list of \"systems\"");

    Json components = Json::array({ParticleComponent(systems[0], tables, row.where())});
    if (row.Bool("despawn", true)) components.push_back({{"type", "ParticleDesSpawn"}});
    Json t = {{"name", name}, {"components", components}};
    for (size_t i = 1; i < systems.size(); ++i) {
        Row child(systems[i], row.where() + " system " + std::to_string(i));
        Json object = {{"name", child.String("name")}};
        if (child.Has("position")) object["position"] = systems[i]["position"];
        object["components"] = Json::array({ParticleComponent(systems[i], tables, child.where())});
        // The first push makes the "children" list, so an effect with one system has no such key.
        t["children"].push_back(object);
    }
    return t;
}

}  // namespace templategen
