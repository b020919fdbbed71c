#pragma once

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/resources/ObjectTemplate.h"

namespace engine {

// Builds a template (by resource path, or one already loaded) or copies a live object (see
// ObjectCopier). The whole tree exists, its internal references wired, before any lifecycle
// call; then, when the new root is active in hierarchy, Awake and OnEnable run down the tree,
// parent first, before Instantiate returns. An inactive tree wakes when it is activated.
// A missing template gives null and one log line.

// The template's own placement becomes the local placement under `parent`.
GameObject* Instantiate(std::string_view templatePath, GameObject* parent = nullptr);
GameObject* Instantiate(const ObjectTemplate& t, GameObject* parent = nullptr);
// The world position and rotation replace the template's before any lifecycle call.
GameObject* Instantiate(std::string_view templatePath, Vec3 position, Quat rotation,
                        GameObject* parent = nullptr);
GameObject* Instantiate(const ObjectTemplate& t, Vec3 position, Quat rotation,
                        GameObject* parent = nullptr);

// The copy keeps the live object's local placement under `parent`.
GameObject* Instantiate(GameObject* live, GameObject* parent = nullptr);
GameObject* Instantiate(GameObject* live, Vec3 position, Quat rotation,
                        GameObject* parent = nullptr);

}  // namespace engine
