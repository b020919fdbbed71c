#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Collider2D;
class Joint2D;

// One callback owed to game code, recorded while the world was locked and delivered after.
struct PhysicsEvent {
    enum class Kind { CollisionEnter, CollisionExit, TriggerEnter, JointBreak };
    Kind kind;
    Ref<Collider2D> a;
    Ref<Collider2D> b;
    Ref<Joint2D> joint;
    // Body velocity of a's side minus b's side at the contact point.
    Vec2 relativeVelocity;
    // Points it touched, and the normal from a towards b.
    int pointCount = 0;
    Vec2 points[2];
    Vec2 normal;
};

}  // namespace engine
