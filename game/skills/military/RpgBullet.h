#pragma once

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "game/frame/PrefabsExplodeEffectName.h"
#include "game/skills/BombBase.h"
#include "game/world/ITeleportable.h"

namespace engine {
class Collider2D;
class ParticleSystem;
class Rigidbody2D;
}  // namespace engine

// The launcher's rocket: pushed out along its right axis, it coasts, then speeds up along its
// path, and explodes on its first contact. Once finished it turns invisible and inert, and
// goes back to its pool only when its smoke trail has faded.
class RpgBullet : public BombBase, public ITeleportable {
public:
    const char* TypeName() const override { return "RpgBullet"; }

    static inline float damageRadius = 1.2f;
    static inline float forceInBlock = 70;
    static inline int blocksAffectedCount = 4;
    static inline engine::Vec2 dameToBlock{48, 65};
    static inline PrefabsExplodeEffectName effectName = PrefabsExplodeEffectName::randomExplode;
    static inline float effectScale = 1.5f;
    // Launch impulse along the right axis.
    static inline float initialForce = 10;
    // Speed gained per second once the coast is over.
    static inline float acceleration = 120;
    static constexpr float kCoastSeconds = 0.5f;
    // A rocket that has hit nothing by then vanishes without exploding.
    static constexpr float kFlightSeconds = 3.5f;
    static constexpr float kMissileFlyDelay = 0.5f;
    // How far past a teleport gate's exit the rocket comes out, along its flight.
    static constexpr float kTeleportReach = 3;

    float activeTime = 0;
    // Finished, its smoke still fading.
    bool wailForSmokeClears = false;

    void InitComponents() override;
    void SpawnBullet();
    void disableThis() override;
    void FixedUpdate() override;
    void Update() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void ITeleport(engine::Vec2 _pos) override;

    engine::Rigidbody2D* rb2() const { return rb2_.get(); }
    engine::ParticleSystem* smokeTrail() const { return smokeTrail_.get(); }
    engine::GameObject* mainSprite() const { return mainSprite_.get(); }

private:
    engine::Routine ReturnWhenSmokeClears();

    engine::Ref<engine::Rigidbody2D> rb2_;
    engine::Ref<engine::Collider2D> cl2_;
    engine::Ref<engine::ParticleSystem> smokeTrail_;
    engine::Ref<engine::GameObject> mainSprite_;
};
