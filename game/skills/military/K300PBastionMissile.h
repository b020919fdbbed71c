#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "game/frame/PrefabsExplodeEffectName.h"
#include "game/skills/BombBase.h"

namespace engine {
class Collider2D;
class ParticleSystem;
class Rigidbody2D;
}  // namespace engine

// The heavy missile: thrown straight up out of the tube, it ignites and climbs, tips over
// towards the target with its side thrusters, then steers onto it under full power and
// strikes with the second largest blast of the game.
class K300PBastionMissile : public BombBase {
public:
    const char* TypeName() const override { return "K300PBastionMissile"; }

    static inline float damageRadius = 15;
    static inline float forceInBlock = 70;
    static inline int blocksAffectedCount = 20;
    static inline engine::Vec2 dameToBlock{80, 100};
    static inline PrefabsExplodeEffectName effectName = PrefabsExplodeEffectName::K300PHitEffect;
    // Degrees a second the missile may turn towards its target: fast enough to swing its nose
    // onto the target while it hangs at the top of its climb.
    static constexpr float kSteerRate = 90;
    // Under power for this long, it goes off wherever it is.
    static constexpr float kPoweredSeconds = 4;
    static constexpr float kArrivalDistance = 1;
    static constexpr float kArrivalCheckSeconds = 0.05f;
    static constexpr float kLidSpeed = 100;

    bool moveToLeft = false;

    void InitComponents() override;
    void Launch(engine::Vec2 attackPos);
    void ConvertBalanceEffectBaseMoveDirection();
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void onDisableEvent() override;

    engine::Rigidbody2D* missileRb2() const { return missileRb2_.get(); }
    engine::ParticleSystem* balanceEffect1() const { return balanceEffect1_.get(); }
    engine::ParticleSystem* balanceEffect2() const { return balanceEffect2_.get(); }

private:
    engine::Routine LaunchAuto(engine::Vec2 attackPos);
    engine::Routine Push(float force, float seconds);
    engine::Routine PushForEver(float force);
    engine::Routine Steer(engine::Vec2 attackPos);
    engine::Routine WatchArrival(engine::Vec2 attackPos);
    void PushUp(float force);
    void ThrowLid();
    void TurnThruster(float tilt);
    void ExplodeHere();

    engine::Ref<engine::GameObject> wings_;
    engine::Ref<engine::GameObject> lidPos_;
    engine::Ref<engine::Rigidbody2D> missileRb2_;
    engine::Ref<engine::Collider2D> cl2_;
    engine::Ref<engine::ParticleSystem> launchEffect_;
    engine::Ref<engine::ParticleSystem> launchEffect2_;
    engine::Ref<engine::ParticleSystem> balanceEffect1_;
    engine::Ref<engine::ParticleSystem> balanceEffect2_;
    engine::Ref<engine::ParticleSystem> namedBalanceEffect1_;
};
