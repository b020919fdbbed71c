#pragma once

#include "engine/core/GameObject.h"

namespace engine {

// Copies a live tree, inside an open construction batch. Each object keeps its live name, tag,
// layer, active flag, local placement and children; its components are built again from the
// template record it came from. So components added in code, and state set at run time (a
// button's click bindings, a changed sprite), are not copied: the caller sets them again.
// A field naming an object inside the copied tree points at its copy; one naming an object
// outside it points at that same object.
class ObjectCopier {
public:
    static GameObject* Copy(GameObject& live, GameObject* parent);
};

}  // namespace engine
