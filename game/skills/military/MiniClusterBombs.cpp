/*
 * Places a small bomb, throws it with a random spin, and explodes it at the first contact that
 * IgnoresContactWith does not filter out. The launch depends on the rigidbody that InitComponents
 * looks up.
 */
#include "game/skills/military/MiniClusterBombs.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/ui/CameraManager.h"

ENGINE_REGISTER_COMPONENT(MiniClusterBombs, "MiniClusterBombs")

void MiniClusterBombs::InitComponents() {
    BombBase::InitComponents();
    rb2_ = gameObject()->GetComponent<engine::Rigidbody2D>();
}

void MiniClusterBombs::SetStartForMiniClusterBombs(engine::Vec2 pos, engine::Quat rotation,
                                                   engine::Vec2 forceDirection) {
    gameObject()->SetPositionAndRotation({pos, 0}, rotation);
    if (engine::Rigidbody2D* rb = rb2()) {
        // The direction is not normalised, so its length scales the speed: at startForce 50, a
        // vector of length 0.5 launches at 25.
        rb->SetVelocity(forceDirection * startForce);
        // The random factor sets both sense and rate, from -200 to 200 at the default.
        rb->SetAngularVelocity(startAngularForce * engine::Random::Range(-1.0f, 1.0f));
    }
}

void MiniClusterBombs::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (!collision.gameObject || IgnoresContactWith(*collision.gameObject)) return;
    Explode(gameObject()->position().xy(), damageRadius, forceInBlock, blocksAffectedCount,
            dameToBlock, effectName, {1, 1, 1});
    if (CameraManager* camera = CameraManager::instance()) camera->ShakeByBombingB29();
}
