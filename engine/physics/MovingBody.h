#pragma once

class b2Body;

namespace engine {

class Rigidbody2D;

// A dynamic or kinematic body beside its component, so that passes over all of them read the
// component of an awake body only: most bodies of a town are asleep.
struct MovingBody {
    b2Body* body;
    Rigidbody2D* rigidbody;
};

}  // namespace engine
