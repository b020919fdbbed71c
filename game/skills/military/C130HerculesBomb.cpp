/*
 * Sets off one falling bomb on its first accepted contact, blasting with the radius, force and
 * damage from its header and then shaking the camera.
 */
#include "game/skills/military/C130HerculesBomb.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collision2D.h"
#include "game/ui/CameraManager.h"

ENGINE_REGISTER_COMPONENT(C130HerculesBomb, "C130HerculesBomb")

void C130HerculesBomb::OnCollisionEnter2D(const engine::Collision2D& collision) {
    // Ignored contacts leave the bomb live.
    if (!collision.gameObject || IgnoresContactWith(*collision.gameObject)) return;
    Explode(gameObject()->position().xy(), damageRadius, forceInBlock, blocksAffectedCount,
            dameToBlock, effectName, {1, 1, 1});
    if (CameraManager* camera = CameraManager::instance()) camera->ShakeByBombingB29();
}
