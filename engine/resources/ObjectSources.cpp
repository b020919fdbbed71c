#include "engine/resources/ObjectSources.h"

namespace engine {

// Kept on the object itself: a side table keyed by address costs a hash insert and a cache
// miss for every object a map builds.
void ObjectSources::Record(GameObject& object, ObjectSource source) {
    object.SetBuildNote(std::make_shared<const ObjectSource>(std::move(source)));
}

const ObjectSource* ObjectSources::Find(const GameObject& object) {
    return static_cast<const ObjectSource*>(object.buildNote().get());
}

}  // namespace engine
