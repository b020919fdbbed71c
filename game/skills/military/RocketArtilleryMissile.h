#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "game/frame/PrefabsExplodeEffectName.h"
#include "game/skills/BombBase.h"
#include "game/world/ITeleportable.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
class TrailRenderer;
}  // namespace engine

// An unguided artillery rocket: launched with a velocity, it flies under gravity, nose along
// its path, and explodes on its first contact or when its life runs out.
class RocketArtilleryMissile : public BombBase, public ITeleportable {
public:
    const char* TypeName() const override { return "RocketArtilleryMissile"; }

    static inline float damageRadius = 0.65f;
    static inline float forceInBlock = 30;
    static inline int blocksAffectedCount = 3;
    static inline engine::Vec2 dameToBlock{40, 80};
    static inline PrefabsExplodeEffectName effectName = PrefabsExplodeEffectName::randomExplode;
    static inline float lifeTime = 7.5f;
    // Its collider waits this long, times a random share, so that it clears its launcher.
    static inline float timeActiveFromLaunch = 0.4f;

    void InitComponents() override;
    void LaunchThis(engine::Vec2 force);
    void ClearTrail();
    void Update() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void ITeleport(engine::Vec2 _pos) override;
    void onDisableEvent() override;

    engine::Rigidbody2D* rb2() const { return rb2_.get(); }
    engine::TrailRenderer* trailRender() const { return trailRender_.get(); }

private:
    engine::Routine Life();
    void ExplodeHere();

    engine::RoutineHandle activeMissileCoroutine;
    engine::Ref<engine::TrailRenderer> trailRender_;
    engine::Ref<engine::Collider2D> cl2_;
    engine::Ref<engine::Rigidbody2D> rb2_;
};
