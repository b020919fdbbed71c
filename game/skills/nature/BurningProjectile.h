#pragma once

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "game/skills/BombBase.h"

namespace engine {
class Collider2D;
struct Collision2D;
class ParticleSystem;
class Rigidbody2D;
}  // namespace engine

// What the meteorites and the lava blocks share: a rock that flies with a fire trail, keeps its
// collider off for a moment after it appears (so it clears whatever threw it), gives up at the
// end of its life, and once finished turns invisible and inert until its trail has faded.
class BurningProjectile : public BombBase {
public:
    // Degrees: the way the explosion effect faces, back along the rock's course.
    float collisionAngle = 0;

    engine::Rigidbody2D* rb2() const { return rb2_.get(); }
    engine::Collider2D* cl2() const { return cl2_.get(); }
    engine::GameObject* mainSprite() const { return mainSprite_.get(); }
    engine::ParticleSystem* fireTrail() const { return fireTrail_.get(); }

    void InitComponents() override;
    void disableThis() override;
    void onDisableEvent() override;
    // Drawn facing `collisionAngle` + 90, unscaled and without the base's depth stepping.
    void IExplodeEffect(engine::Vec2 pos, PrefabsExplodeEffectName effectName,
                        engine::Vec3 _effectScale) override;

protected:
    // Seconds with the collider off after the flight starts.
    virtual float ColliderOffSeconds() const = 0;
    virtual float LifeSeconds() const = 0;
    // Frames between looks at the fading trail.
    virtual int TrailCheckFrames() const { return 3; }
    // The end of a flight that met nothing.
    virtual void EndOfLife() { disableThis(); }

    // The flight's sequence: trail, sprite, collider held off, then the end of life.
    void StartFlight();
    // Faces the explosion back along the contact's relative velocity.
    void FaceAwayFrom(const engine::Collision2D& collision);

private:
    engine::Routine ActiveLavaBlockAuto();
    engine::Routine WailForSmokeClear();

    engine::Ref<engine::Rigidbody2D> rb2_;
    engine::Ref<engine::Collider2D> cl2_;
    engine::Ref<engine::GameObject> mainSprite_;
    engine::Ref<engine::ParticleSystem> fireTrail_;
    engine::RoutineHandle activeLavaBlockCoroutine_;
    engine::RoutineHandle wailForSmokeClearCoroutine_;
};
