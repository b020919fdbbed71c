#pragma once

#include <box2d/b2_world_callbacks.h>

#include <cstdint>
#include <unordered_map>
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
    // collider through several contacts: only the first begin and the last end count.
    bool CountTouch(const Collider2D* a, const Collider2D* b, int delta);

    struct PairHash {
        size_t operator()(const std::pair<const void*, const void*>& p) const {
            auto x = reinterpret_cast<uintptr_t>(p.first) * 0x9E3779B97F4A7C15ull;
            return static_cast<size_t>(x ^ reinterpret_cast<uintptr_t>(p.second));
        }
    };
    std::vector<PhysicsEvent>& queue_;
    std::unordered_map<std::pair<const void*, const void*>, int, PairHash> touching_;
};

}  // namespace engine
