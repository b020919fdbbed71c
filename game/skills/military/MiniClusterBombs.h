#pragma once

#include "engine/core/Object.h"
#include "game/frame/PrefabsExplodeEffectName.h"
#include "game/skills/BombBase.h"

namespace engine {
class Rigidbody2D;
}

// One of the nine small bombs a cluster bomb throws: launched spinning, it explodes on its
// first contact. It has no fuse.
class MiniClusterBombs : public BombBase {
public:
    const char* TypeName() const override { return "MiniClusterBombs"; }

    static inline float damageRadius = 0.8f;
    static inline float forceInBlock = 25;
    static inline int blocksAffectedCount = 3;
    static inline engine::Vec2 dameToBlock{30, 52};
    static inline PrefabsExplodeEffectName effectName = PrefabsExplodeEffectName::randomExplode;
    // Launch speed per unit of the launch direction, and the bound of its spin in degrees
    // per second.
    static inline float startForce = 50;
    static inline float startAngularForce = 200;

    engine::Rigidbody2D* rb2() const { return rb2_.get(); }

    void InitComponents() override;
    void SetStartForMiniClusterBombs(engine::Vec2 pos, engine::Quat rotation,
                                     engine::Vec2 forceDirection);
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

private:
    engine::Ref<engine::Rigidbody2D> rb2_;
};
