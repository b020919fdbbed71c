/*
 * Brings an object subtree's active state in line with its flags and turns each difference into
 * callbacks. Refresh settles the object's own state, then its components through RefreshComponent,
 * then its children, which read the parent state just stored. Flags are written before the
 * callback they belong to, so a callback that re-enters this code finds the new state and does not
 * repeat the call.
 */
#include "engine/core/Lifecycle.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

void Lifecycle::Refresh(GameObject* go) {
    // Nothing is changed here, so a later Refresh still finds the difference.
    if (Engine::Get().constructing()) return;
    // An object queued for destruction never comes back, whatever its parent does meanwhile.
    bool desired = !go->destroyQueued_ && go->activeSelf_ &&
                   (!go->parent_ || go->parent_->activeInHierarchy_);
    if (desired == go->activeInHierarchy_) return;
    go->activeInHierarchy_ = desired;
    // Index loops: callbacks may add components or children while we walk.
    for (size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        if (!desired)
            if (auto* b = c->AsBehaviour()) b->StopAllRoutines();
        RefreshComponent(c);
        if (go->activeInHierarchy_ != desired) return;  // a callback flipped it back
    }
    // Callbacks in one child may change children_, so the walk uses a copy; the parent check skips
    // a child that has moved elsewhere.
    std::vector<GameObject*> children;
    children.reserve(go->children_.size());
    for (auto& c : go->children_) children.push_back(c.get());
    for (GameObject* child : children)
        if (child->parent_ == go) Refresh(child);
}

void Lifecycle::RefreshComponent(Component* c) {
    GameObject* go = c->gameObject_;
    if (!go->activeInHierarchy_) {
        if (c->enabledDelivered_) {
            c->enabledDelivered_ = false;
            c->OnDisable();
        }
        return;
    }
    if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
        // Awake may deactivate the object. OnEnable then waits for the next activation, while
        // awoken_ keeps Awake from running again.
        if (!go->activeInHierarchy_) return;
    }
    bool wanted = c->enabled_ && !c->destroyQueued_;
    if (wanted && !c->enabledDelivered_) {
        c->enabledDelivered_ = true;
        c->OnEnable();
        if (auto* b = c->AsBehaviour(); b && !b->started_)
            Engine::Get().QueueStart(b);
    } else if (!wanted && c->enabledDelivered_) {
        c->enabledDelivered_ = false;
        c->OnDisable();
    }
}

void Lifecycle::DeliverDestroy(Component* c) {
    if (c->enabledDelivered_) {
        c->enabledDelivered_ = false;
        c->OnDisable();
    }
    if (auto* b = c->AsBehaviour()) b->StopAllRoutines();
    if (c->awoken_) c->OnDestroy();
}

void Lifecycle::DeliverDestroy(GameObject* go) {
    // These are set before the first callback, so a Refresh called from OnDisable finds the object
    // already inactive and returns.
    go->destroyQueued_ = true;
    go->destroyDelivered_ = true;
    go->activeInHierarchy_ = false;
    for (size_t i = 0; i < go->components_.size(); ++i) DeliverDestroy(go->components_[i].get());
    std::vector<GameObject*> children;
    for (auto& c : go->children_) children.push_back(c.get());
    for (GameObject* child : children)
        if (child->parent_ == go) DeliverDestroy(child);
}

}  // namespace engine
