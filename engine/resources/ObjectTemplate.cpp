/*
 * Turns a JSON object tree into a template with its bases merged in. Resolve handles the children
 * first, then lays the object over its base's tree. That tree comes from Resources::Template,
 * which calls FromJson in turn, so a chain of bases resolves by recursion. Overlay merges key by
 * key and leaves component and child lists to their own matching functions.
 */
#include "engine/resources/ObjectTemplate.h"

#include <map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

std::string StringField(const Json& node, const char* key) {
    if (!node.is_object()) return {};
    auto it = node.find(key);
    return it != node.end() && it->is_string() ? it->get<std::string>() : std::string();
}

void Overlay(Json& base, const Json& over);

// Only the base's own entries can be matched, never ones appended by this override.
void MergeComponents(Json& base, const Json& over) {
    const size_t original = base.size();
    std::map<std::string, size_t> seen;
    for (const Json& component : over) {
        std::string type = StringField(component, "type");
        Json* match = nullptr;
        if (!type.empty()) {
            // Counts the components of this type met so far in the override. With Sprite,
            // Collider, Sprite in the base, the override's first Sprite gets 0 and matches index
            // 0, its second gets 1 and matches index 2, and a third is appended.
            size_t wanted = seen[type]++;
            for (size_t i = 0, n = 0; i < original && !match; ++i)
                if (StringField(base[i], "type") == type && n++ == wanted) match = &base[i];
        }
        // The merge goes one level deep: a field that is itself a list or object is replaced
        // whole.
        if (match)
            for (auto& [key, value] : component.items()) (*match)[key] = value;
        else
            base.push_back(component);
    }
}

void MergeChildren(Json& base, const Json& over) {
    const size_t original = base.size();
    // Marks base children already matched, so two override children of one name go to the first
    // and second base child of that name. A child without a name is appended.
    std::vector<bool> taken(original, false);
    for (const Json& child : over) {
        std::string name = StringField(child, "name");
        Json* match = nullptr;
        for (size_t i = 0; i < original && !match && !name.empty(); ++i)
            if (!taken[i] && StringField(base[i], "name") == name) {
                taken[i] = true;
                match = &base[i];
            }
        if (match)
            Overlay(*match, child);
        else
            base.push_back(child);
    }
}

void Overlay(Json& base, const Json& over) {
    if (!base.is_object() || !over.is_object()) {
        base = over;
        return;
    }
    for (auto& [key, value] : over.items()) {
        auto existing = base.find(key);
        bool bothArrays = existing != base.end() && existing->is_array() && value.is_array();
        if (key == "components" && bothArrays)
            MergeComponents(*existing, value);
        else if (key == "children" && bothArrays)
            MergeChildren(*existing, value);
        else
            base[key] = value;
    }
}

Json Resolve(const Json& node, const std::string& source) {
    if (!node.is_object()) return node;
    Json self = node;
    // When the base turns out to be unusable, self is returned without the key, and the builder
    // then opens no path start of its own for this object.
    self.erase("base");
    if (auto children = self.find("children"); children != self.end() && children->is_array())
        for (Json& child : *children) child = Resolve(child, source);

    auto base = node.find("base");
    if (base == node.end()) return self;
    if (!base->is_string()) {
        Log::Error("template '" + source + "', object '" + StringField(node, "name") +
                   "': \"base\" should be a template path, not " + base->dump());
        return self;
    }
    ObjectTemplate baseTemplate = Resources::Template(base->get<std::string>());
    if (!baseTemplate) {
        Log::Error("template '" + source + "', object '" + StringField(node, "name") +
                   "': base template '" + base->get<std::string>() + "' is not available");
        return self;
    }
    // A copy, because the base's tree is shared through the template cache and must not change.
    Json merged = baseTemplate.tree();
    Overlay(merged, self);
    // Kept so that the builder knows where the base's paths start.
    merged["base"] = *base;
    return merged;
}

}  // namespace

ObjectTemplate ObjectTemplate::FromJson(const Json& tree, std::string source) {
    ObjectTemplate t;
    Json resolved = Resolve(tree, source);
    // The tree is const from here on: build records keep pointers to nodes inside it, and their
    // share of Data keeps those nodes alive.
    t.data_ = std::make_shared<const Data>(Data{std::move(resolved), std::move(source)});
    return t;
}

}  // namespace engine
