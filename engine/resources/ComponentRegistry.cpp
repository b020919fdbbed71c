/*
 * Keeps the table of component types by name and carries out a template's path lookups, error
 * reports and deferred work. Types arrive through static initialisers in their own source files;
 * references wait in the context until RunDeferred is called on the finished tree.
 */
#include "engine/resources/ComponentRegistry.h"

#include "engine/core/Log.h"

namespace engine {
namespace {

std::map<std::string, ComponentType, std::less<>>& Types() {
    // Being local to the function, the map is built on first use, so registration works whatever
    // order the source files initialise in.
    static std::map<std::string, ComponentType, std::less<>> types;
    return types;
}

}  // namespace

void ComponentRegistry::Register(ComponentType type) {
    std::string name = type.name;
    // Registering a name again replaces the earlier type.
    Types()[name] = std::move(type);
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
    auto it = Types().find(name);
    return it == Types().end() ? nullptr : &it->second;
}

const std::map<std::string, ComponentType, std::less<>>& ComponentRegistry::All() {
    return Types();
}

GameObject* TemplateContext::FindPath(GameObject* from, std::string_view path) {
    GameObject* g = from;
    while (g && !path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        GameObject* next = nullptr;
        // The first child with a matching name wins, so later siblings of the same name cannot be
        // reached by path.
        for (size_t i = 0; i < g->childCount(); ++i)
            if (g->GetChild(i)->name() == part) {
                next = g->GetChild(i);
                break;
            }
        g = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return g;
}

GameObject* TemplateContext::FindByPath(std::string_view path) const {
    return resolver_ ? resolver_(path) : FindPath(root_, path);
}

void TemplateContext::Report(const TemplatePlace& at, std::string_view problem) const {
    std::string where;
    // Walks up from the object, putting each parent in front: "hand" becomes "arm/hand", then
    // "root/arm/hand".
    for (GameObject* g = at.object; g; g = g->parent())
        where = where.empty() ? g->name() : g->name() + "/" + where;
    std::string component = at.component.empty() ? "" : ", component '" + at.component + "'";
    Log::Error("template '" + source_ + "', object '" + where + "'" + component + ": " +
               std::string(problem));
}

void TemplateContext::RunDeferred() {
    for (size_t i = 0; i < deferred_.size(); ++i) deferred_[i]();
    deferred_.clear();
}

}  // namespace engine
