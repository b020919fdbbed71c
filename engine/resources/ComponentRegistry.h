#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

using Json = nlohmann::json;

// Ties the references inside one instantiated template together: fields that name another
// object of the same tree ("path/inside/template") or another template are resolved once the
// whole tree exists, before any lifecycle call.
class TemplateContext {
public:
    explicit TemplateContext(GameObject* root) : root_(root) {}
    GameObject* root() const { return root_; }
    // `path` is a '/'-separated chain of child names from the template root; "" is the root.
    GameObject* FindByPath(std::string_view path) const;
    // Runs after the tree is complete, in the order added.
    void Defer(std::function<void()> fn) { deferred_.push_back(std::move(fn)); }
    void RunDeferred();

private:
    GameObject* root_;
    std::vector<std::function<void()>> deferred_;
};

// A component type that templates and scenes can name.
struct ComponentType {
    std::string name;
    std::function<Component*(GameObject&)> add;
    std::function<void(Component&, const Json& fields, TemplateContext& ctx)> read;
};

class ComponentRegistry {
public:
    static void Register(ComponentType type);
    static const ComponentType* Find(std::string_view name);
    static const std::map<std::string, ComponentType, std::less<>>& All();
};

// Registers T under `Name`, reading its fields with `void T::Read(const Json&, TemplateContext&)`.
// Put it in T's .cpp file.
#define ENGINE_REGISTER_COMPONENT(T, Name)                                                  \
    namespace {                                                                             \
    const bool registered_##T = [] {                                                        \
        ::engine::ComponentRegistry::Register(                                              \
            {Name, [](::engine::GameObject& g) -> ::engine::Component* {                    \
                 return g.AddComponent<T>();                                                \
             },                                                                             \
             [](::engine::Component& c, const ::engine::Json& j, ::engine::TemplateContext& ctx) { \
                 static_cast<T&>(c).Read(j, ctx);                                           \
             }});                                                                           \
        return true;                                                                        \
    }();                                                                                    \
    }

}  // namespace engine
