#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Curves.h"

namespace engine {

class Sprite;
class SpriteRenderer;

enum class ParticleShapeType { Point, Circle, Cone, Box, Edge, Sprite };

// Where particles start and which way they fly, in the emitter's space (y up, the flat
// shapes lie in the x/y plane). A sprite shape starts them on the sprite's alpha edge, flying
// outwards; with a sprite renderer it follows that renderer's sprite, flips and transform.
struct ParticleShape {
    ParticleShapeType type = ParticleShapeType::Cone;
    float radius = 1;
    float radiusThickness = 1;  // 0 emits from the rim only, 1 from the whole area
    float angle = 25;           // cone half-angle, degrees from +y
    float arc = 360;            // circle arc, degrees from +x
    Vec3 boxSize{1, 1, 0};
    Vec3 position;
    Vec3 rotation;              // Euler degrees
    float randomDirection = 0;  // 0 keeps the shape's direction, 1 is fully random
    const Sprite* sprite = nullptr;
    Ref<SpriteRenderer> spriteRenderer;

    // A start point and unit direction, and the transform they are expressed in: the
    // emitter's own (`emitter`), or the sprite renderer's.
    void Sample(EffectRandom& rng, const Mat34& emitter, Vec3& position, Vec3& direction,
                Mat34& frame) const;
};

}  // namespace engine
