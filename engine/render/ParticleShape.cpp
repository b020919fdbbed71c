/*
 * Picks the starting position and direction of one particle, and the frame both are given in. Each
 * shape works in its own space; the direction is then mixed with a random one, and the shape's own
 * rotation and offset come last. The result is not yet in world space: the caller has to apply the
 * frame. Results for a seed depend on the order of the random draws, so moving one changes the
 * effect.
 */
#include "engine/render/ParticleShape.h"

#include <cmath>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {

Vec3 RandomPlanarDirection(EffectRandom& rng) {
    float a = rng.Range(0, 2 * kPi);
    return {std::cos(a), std::sin(a), 0};
}

}  // namespace

void ParticleShape::Sample(EffectRandom& rng, const Mat34& emitter, Vec3& pos, Vec3& dir,
                           Mat34& frame) const {
    frame = emitter;
    switch (type) {
        case ParticleShapeType::Point:
            pos = {};
            dir = RandomPlanarDirection(rng);
            break;
        case ParticleShapeType::Circle: {
            float a = rng.Range(0, arc) * kDeg2Rad;
            // Thickness 0 leaves only the rim and 1 the full disc. For a full disc a draw of 0.25
            // gives half the radius, as the inner half holds a quarter of the area.
            float inner = 1 - Clamp01(radiusThickness);
            // Uniform over the ring's area.
            float r = radius * std::sqrt(Lerp(inner * inner, 1, rng.Value()));
            dir = {std::cos(a), std::sin(a), 0};
            pos = dir * r;
            break;
        }
        case ParticleShapeType::Cone: {
            // With radius 2, full thickness and angle 30, a draw of 0.5 starts at x = 1 and leans
            // 15° from +y towards +x.
            float u = rng.Signed();
            // A wide base fans out with the offset; a point base sprays within the angle.
            float tilt = (radius > 0 ? u : rng.Signed()) * angle * kDeg2Rad;
            pos = {u * radius * Clamp01(radiusThickness), 0, 0};
            dir = {std::sin(tilt), std::cos(tilt), 0};
            break;
        }
        case ParticleShapeType::Box:
            // Half the size times -1 to 1 spans the box, centred on the origin.
            pos = {rng.Signed() * boxSize.x * 0.5f, rng.Signed() * boxSize.y * 0.5f,
                   rng.Signed() * boxSize.z * 0.5f};
            dir = {0, 1, 0};
            break;
        case ParticleShapeType::Edge:
            pos = {rng.Signed() * radius, 0, 0};
            dir = {0, 1, 0};
            break;
        case ParticleShapeType::Sprite: {
            const SpriteRenderer* renderer = spriteRenderer.get();
            // The renderer's current sprite wins over the fixed one, so a change of sprite there
            // is followed.
            const Sprite* s = renderer && renderer->sprite() ? renderer->sprite() : sprite;
            if (renderer) frame = renderer->SpriteToWorld();
            // Gives the reference below something to bind to when there is no sprite.
            static const std::vector<OutlinePoint> none;
            const std::vector<OutlinePoint>& outline = s ? s->Outline() : none;
            if (outline.empty()) {
                pos = {};
                dir = {0, 1, 0};
                break;
            }
            const OutlinePoint& p = outline[rng.Next() % outline.size()];
            // Half a pixel in sprite units, 0.005 at 100 pixels per unit; the jitter spreads
            // particles around the outline point.
            float half = 0.5f / s->pixelsPerUnit();
            pos = {p.position.x + rng.Signed() * half, p.position.y + rng.Signed() * half, 0};
            dir = Vec3{p.normal, 0};
            // A point without a normal sends its particle up.
            if (dir.Length() == 0) dir = {0, 1, 0};
            break;
        }
    }
    // The mix of two unit vectors is usually shorter than 1, so it is normalized again.
    if (randomDirection > 0)
        dir = Vec3::Lerp(dir, RandomPlanarDirection(rng), Clamp01(randomDirection)).Normalized();
    // Sprite positions already match the sprite's frame, so the shape's transform is left out. For
    // the others the offset is added after the turn and is not itself rotated.
    if (type != ParticleShapeType::Sprite) {
        Quat q = Quat::Euler(rotation);
        pos = q * pos + position;
        dir = q * dir;
    }
}

}  // namespace engine
