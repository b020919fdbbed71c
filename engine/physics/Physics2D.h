#pragma once

#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point;
    Vec2 normal;
    float distance = 0;
    // Of the cast's length; 0 for a cast that starts inside the collider.
    float fraction = 0;
    Rigidbody2D* rigidbody() const;
    explicit operator bool() const { return collider != nullptr; }
};

// Queries against the running world. Masks are layer bit sets; Layers::kAllLayers means all.
// Triggers are included except where said. "All" forms list each collider once, in the broad
// phase's order, which is deterministic for a given sequence of changes.
class Physics2D {
public:
    static Vec2 gravity();
    static void SetGravity(Vec2 g);
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);

    static Collider2D* OverlapPoint(Vec2 point, int mask = Layers::kAllLayers);
    static std::vector<Collider2D*> OverlapPointAll(Vec2 point, int mask = Layers::kAllLayers);
    static Collider2D* OverlapCircle(Vec2 center, float radius, int mask = Layers::kAllLayers);
    static std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius,
                                                     int mask = Layers::kAllLayers);
    // The axis-aligned rectangle with corners a and b.
    static Collider2D* OverlapArea(Vec2 a, Vec2 b, int mask = Layers::kAllLayers);
    static std::vector<Collider2D*> OverlapAreaAll(Vec2 a, Vec2 b, int mask = Layers::kAllLayers);
    static Collider2D* OverlapBox(Vec2 center, Vec2 size, float angleDeg,
                                  int mask = Layers::kAllLayers);
    static std::vector<Collider2D*> OverlapBoxAll(Vec2 center, Vec2 size, float angleDeg,
                                                  int mask = Layers::kAllLayers);
    // Other colliders overlapping this one, not counting triggers or its own body's colliders.
    static std::vector<Collider2D*> OverlapCollider(const Collider2D& collider,
                                                    int mask = Layers::kAllLayers);

    // The first collider along the ray; one the ray starts inside is hit at the origin.
    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                int mask = Layers::kAllLayers);
    // The first collider met by a box swept along `direction`; one it starts in is hit at
    // once. A zero distance or direction makes it an overlap test.
    static RaycastHit2D BoxCast(Vec2 origin, Vec2 size, float angleDeg, Vec2 direction,
                                float distance = kInfinity, int mask = Layers::kAllLayers);

    static constexpr float kInfinity = 1e30f;
    // Rays and casts longer than this are cut to it: Box2D needs finite segments.
    static constexpr float kMaxDistance = 1e5f;
};

}  // namespace engine
