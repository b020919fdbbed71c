#pragma once

#include <string>

#include "engine/core/Object.h"

namespace engine {

class Behaviour;
class GameObject;

// Something owned by a scene object. The lifecycle calls arrive exactly as game scripts
// expect them: Awake once, on the first activation in hierarchy; OnEnable/OnDisable on every
// change of "active in hierarchy and enabled"; OnDestroy at the end of the frame of Destroy.
class Component : public Object {
public:
    ~Component() override = default;

    GameObject* gameObject() const { return gameObject_; }
    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Active in hierarchy, enabled, and its OnEnable has been delivered.
    bool isActiveAndEnabled() const { return enabledDelivered_; }
    bool awoken() const { return awoken_; }
    // Name of the registered type, for templates and dumps; empty when unregistered.
    virtual const char* TypeName() const { return ""; }
    // Contact dispatch and the lifecycle ask this of every component they pass: cheaper than a
    // cast, which compares type names.
    virtual Behaviour* AsBehaviour() { return nullptr; }
    // Whether changes to its object's tree can move the interface (an element's placement).
    virtual bool PlacesInterface() const { return false; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Lifecycle;
    friend class Engine;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledDelivered_ = false;
    bool destroyQueued_ = false;
};

}  // namespace engine
