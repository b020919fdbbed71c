#pragma once

#include <box2d/b2_world_callbacks.h>

#include <vector>

#include "engine/physics/PhysicsEvent.h"

namespace engine {

// Box2D's contact callbacks arrive while the world is locked, so they only filter by the layer
// matrix and record what game code must hear; the world delivers it after the step.
class ContactRecorder : public b2ContactFilter, public b2ContactListener {
public:
    explicit ContactRecorder(std::vector<PhysicsEvent>& queue) : queue_(queue) {}

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

private:
    // Colliders made of several fixtures (chains, split polygons, capsules) touch another
    // collider through several contacts: only the first begin and the last end count. Read
    // from the bodies' contact lists, which Box2D keeps anyway, so nothing is counted apart.
    static bool AnotherContactTouches(b2Contact* contact, const Collider2D* a,
                                      const Collider2D* b);

    std::vector<PhysicsEvent>& queue_;
};

}  // namespace engine
