/*
 * Handles the bomb's impact in one go, as blast, camera shake and crater. The position is read
 * once at the start, so blast and crater share the same point whatever the explosion does to the
 * bomb object.
 */
#include "game/skills/military/AtomBomb.h"

#include "engine/core/Random.h"
#include "engine/physics/Collision2D.h"
#include "game/ui/AudioManager.h"
#include "game/ui/CameraManager.h"
#include "game/world/DigInGround.h"

ENGINE_REGISTER_COMPONENT(AtomBomb, "AtomBomb")

void AtomBomb::PlayExplodeSound() {
    if (AudioManager* audio = AudioManager::instance()) {
        audio->PlaySound(audioEnum::AtomBombExplode, 0);
        audio->PlaySound(audioEnum::AtomBombDetruction, 0);
    }
}

void AtomBomb::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (!collision.gameObject || IgnoresContactWith(*collision.gameObject)) return;
    engine::Vec2 at = gameObject()->position().xy();
    // This gives a force between 102 and 120, drawn before the blast so that one value serves the
    // whole of it.
    float force = forceInBlock * engine::Random::Range(kLeastForceShare, 1.0f);
    Explode(at, damageRadius, force, blocksAffectedCount, dameToBlock, effectName, {1, 1, 1});
    if (CameraManager* camera = CameraManager::instance()) camera->ShakeByAtomBomb();
    // The radius comes to 35 to 38 units, so the width handed to the ground is 70 to 76.
    float craterRadius =
        damageRadius + engine::Random::Range(kCraterRadiusGain.x, kCraterRadiusGain.y);
    // The ground takes a stamp's full width.
    if (DigInGround* ground = DigInGround::instance())
        ground->DigAHole({at.x, at.y + kCraterRise}, 2 * craterRadius);
}

void AtomBomb::ITeleport(engine::Vec2 _pos) {
    PlaceAfterTeleport(_pos, gameObject()->up(), -kTeleportReach);
}
