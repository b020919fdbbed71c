#pragma once

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/resources/ObjectTemplate.h"

namespace engine {

// The template record each built object came from, so that a live object can be copied by
// building its record again.
struct ObjectSource {
    std::shared_ptr<const ObjectTemplate::Data> data;
    const Json* node = nullptr;    // inside data->tree
    Ref<GameObject> templateRoot;  // where the paths in its fields start
};

class ObjectSources {
public:
    static void Record(GameObject& object, ObjectSource source);
    // Null for objects made in code.
    static const ObjectSource* Find(const GameObject& object);
};

}  // namespace engine
