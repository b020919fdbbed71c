#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace engine {

struct Collision2D;
class Collider2D;
class Joint2D;

// A game script: gets the per-frame and per-step calls and the physics callbacks, and owns the
// timed sequences it starts.
class Behaviour : public Component {
public:
    Behaviour();
    ~Behaviour() override;
    Behaviour* AsBehaviour() final { return this; }

    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionExit2D(const Collision2D&) {}
    virtual void OnTriggerEnter2D(Collider2D&) {}
    virtual void OnJointBreak2D(Joint2D&) {}
    virtual void OnApplicationPause(bool) {}

    // Runs the first segment at once; refused (logged, empty handle) while the object is
    // inactive in hierarchy.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    bool started() const { return started_; }

private:
    friend class Lifecycle;
    friend class Engine;
    bool started_ = false;
    size_t engineIndex_ = 0;
};

}  // namespace engine
