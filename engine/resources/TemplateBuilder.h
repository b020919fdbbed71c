#pragma once

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/ObjectTemplate.h"

namespace engine {

// Holds the engine's construction batch open while trees are built, so that they wake up
// whole, parent first, when it closes.
class ConstructionBatch {
public:
    explicit ConstructionBatch(Engine& engine) : engine_(engine) { engine_.BeginConstruction(); }
    ~ConstructionBatch() { engine_.EndConstruction(nullptr); }
    ConstructionBatch(const ConstructionBatch&) = delete;
    ConstructionBatch& operator=(const ConstructionBatch&) = delete;

private:
    Engine& engine_;
};

// Builds object trees from template records, inside an open construction batch.
class TemplateBuilder {
public:
    // The tree of `t` under `parent`, its internal references resolved.
    static GameObject* Build(const ObjectTemplate& t, GameObject* parent);
    // Adds and reads the components listed in `node`, reporting the ones it skips.
    static void AddComponents(GameObject& object, const Json& node, TemplateContext& ctx);
};

}  // namespace engine
