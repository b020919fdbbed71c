#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
class Collider2D;
class ConstantForce2D;
class Joint2D;
class ParticleSystem;
class SpriteRenderer;
class TrailRenderer;
}  // namespace engine

// What a pooled copy was like when its pool made it, put back every time the pool hands it
// out, so that a reused copy starts as a new one would: its parts where and as active as the
// template put them, bodies still and of the template's kind, pushes, trails and particles
// and tweens of its last use gone, joints made again at the restored poses. Where the copy
// goes is its caller's choice, so the root's own position and rotation are left alone.
class StartingValues {
public:
    static StartingValues Take(engine::GameObject& root);
    void Restore() const;

private:
    struct Part {
        engine::Ref<engine::GameObject> object;
        bool active;
        engine::Vec3 position;
        engine::Quat rotation;
        engine::Vec3 scale;
    };
    struct Body {
        engine::Ref<engine::Rigidbody2D> body;
        engine::BodyType type;
        float gravityScale, drag, angularDrag;
        bool freezeRotation;
    };
    struct Push {
        engine::Ref<engine::ConstantForce2D> push;
        engine::Vec2 force, relativeForce;
        float torque;
    };
    struct Enabled {
        engine::Ref<engine::Component> component;
        bool enabled;
    };
    struct Particles {
        engine::Ref<engine::ParticleSystem> system;
        bool emission;
    };
    struct Trail {
        engine::Ref<engine::TrailRenderer> trail;
        bool emitting;
    };
    struct Tint {
        engine::Ref<engine::SpriteRenderer> sprite;
        engine::Color color;
    };

    engine::Ref<engine::GameObject> root_;
    engine::Vec3 rootScale_;
    std::vector<Part> parts_;
    std::vector<Body> bodies_;
    std::vector<Push> pushes_;
    std::vector<Enabled> switches_;
    std::vector<Particles> particles_;
    std::vector<Trail> trails_;
    std::vector<Tint> tints_;
};
