#pragma once

#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;

struct ContactPoint2D {
    Vec2 point;
    // From the other collider towards the receiver's.
    Vec2 normal;
};

// What a receiver learns about a contact that began or ended. Seen from the receiver:
// `otherCollider` is its own collider, `collider` the one it touched. Valid during the call only.
// On an exit whose other side was destroyed first, the other side's pointers are null.
struct Collision2D {
    Collider2D* collider = nullptr;
    Collider2D* otherCollider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    Rigidbody2D* otherRigidbody = nullptr;
    GameObject* gameObject = nullptr;
    // The receiver's body velocity minus the other's at the contact point, before the solve.
    Vec2 relativeVelocity;
    int contactCount = 0;
    ContactPoint2D contacts[2];
};

}  // namespace engine
