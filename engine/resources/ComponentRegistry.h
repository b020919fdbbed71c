#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

using Json = nlohmann::json;

// Where a template record is read: the object, and the component when it is one's fields.
struct TemplatePlace {
    GameObject* object = nullptr;
    std::string component;
};

// Ties the references inside one instantiated template together: fields that name another
// object of the same tree ("path/inside/template") or another template are resolved once the
// whole tree exists, before any lifecycle call.
class TemplateContext {
public:
    // `source` names the template in log lines.
    explicit TemplateContext(GameObject* root, std::string source = {})
        : root_(root), source_(std::move(source)) {}
    GameObject* root() const { return root_; }
    // `path` is a '/'-separated chain of child names from the template root; "" is the root.
    GameObject* FindByPath(std::string_view path) const;
    // Runs after the tree is complete, in the order added.
    void Defer(std::function<void()> fn) { deferred_.push_back(std::move(fn)); }
    void RunDeferred();

    const std::string& source() const { return source_; }
    // The object whose fields are being read, and the component among them.
    GameObject* current() const { return current_; }
    void SetCurrent(GameObject* object) {
        current_ = object;
        component_.clear();
    }
    void SetComponent(std::string_view type) { component_ = type; }
    TemplatePlace place() const { return {current_, component_}; }
    // Logs a problem with the data, naming the template, the current object's full path and
    // the component being read.
    void Report(std::string_view problem) const { Report(place(), problem); }
    // The same for a record read earlier (a reference resolved once the tree is complete).
    void Report(const TemplatePlace& at, std::string_view problem) const;

    // Copies of live objects resolve paths against the original tree and map the result.
    using PathResolver = std::function<GameObject*(std::string_view path)>;
    void SetPathResolver(PathResolver resolver) { resolver_ = std::move(resolver); }
    // The object at `path` below `from` (see FindByPath); null when a name is missing.
    static GameObject* FindPath(GameObject* from, std::string_view path);

private:
    GameObject* root_;
    std::string source_;
    GameObject* current_ = nullptr;
    std::string component_;
    PathResolver resolver_;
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
