#pragma once

namespace engine {

class GameObject;
class Component;

// Delivers the lifecycle calls so that every object's "active in hierarchy" and every
// component's enabled state match their flags. Idempotent, so callbacks that change the
// hierarchy while it runs cannot make it deliver a call twice.
class Lifecycle {
public:
    static void Refresh(GameObject* object);
    static void RefreshComponent(Component* component);
    // OnDisable where due, then OnDestroy, over the subtree, parent first.
    static void DeliverDestroy(GameObject* object);
    static void DeliverDestroy(Component* component);
};

}  // namespace engine
