#pragma once

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "game/frame/PrefabsExplodeEffectName.h"
#include "game/skills/BombBase.h"
#include "game/world/ITeleportable.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
}  // namespace engine

// A helicopter's rocket: it leaves along its right axis with its collider off, so it clears
// its own helicopter, then speeds up, and explodes on its first contact or at the end of its
// life.
class AH64ApacheMissile : public BombBase, public ITeleportable {
public:
    const char* TypeName() const override { return "AH64ApacheMissile"; }

    static inline float damageRadius = 1.5f;
    static inline float forceInBlock = 35;
    static inline int blocksAffectedCount = 3;
    static inline engine::Vec2 dameToBlock{30, 70};
    static inline PrefabsExplodeEffectName effectName = PrefabsExplodeEffectName::randomExplode;
    static inline float initialForce = 50;
    static inline float acceleration = 190;
    static inline float lifeTime = 3;
    static inline float timeActiveFromLaunch = 0.2f;
    // The collider's delay is timeActiveFromLaunch scaled by a draw from this range.
    static constexpr engine::Vec2 kColliderDelaySpread{0.6f, 1.4f};
    // It speeds up only once this long after launch.
    static constexpr float kCoastSeconds = 0.4f;
    static constexpr float kTeleportReach = 5;

    float activeTime = 0;

    engine::Rigidbody2D* rb2() const { return rb2_.get(); }
    engine::Collider2D* cl2() const { return cl2_.get(); }

    void InitComponents() override;
    void OnActive() override;
    void onDisableEvent() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void ITeleport(engine::Vec2 _pos) override;

private:
    engine::Routine Life();
    void ExplodeHere();

    engine::Ref<engine::Rigidbody2D> rb2_;
    engine::Ref<engine::Collider2D> cl2_;
    engine::RoutineHandle activeMissileCoroutine;
};
