/*
 * Handles a falling bomb's two kinds of contact. Trigger contacts damage and push what is passed
 * and leave an effect, without exploding; a solid contact sets off the blast, shakes the camera
 * and digs a hole. InitComponents looks up the through point that both paths use to place their
 * effects.
 */
#include "game/skills/military/GBU_57Bomb.h"

#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "game/frame/HelperFuction.h"
#include "game/skills/SkillObjects.h"
#include "game/ui/AudioManager.h"
#include "game/ui/CameraManager.h"
#include "game/world/DigInGround.h"
#include "game/world/ObjectBase.h"

ENGINE_REGISTER_COMPONENT(GBU_57Bomb, "GBU_57Bomb")

using engine::GameObject;
using engine::Vec2;

void GBU_57Bomb::InitComponents() {
    BombBase::InitComponents();
    throughPos_ = HelperFuction::FindFirstChildWithName(gameObject(), "throughPos");
}

GameObject& GBU_57Bomb::ThroughPoint() {
    GameObject* point = throughPos_.get();
    return point ? *point : *gameObject();
}

void GBU_57Bomb::PlayExplodeSound() {
    if (AudioManager* audio = AudioManager::instance()) audio->PlaySound(audioEnum::GbuExplode, 0);
}

void GBU_57Bomb::OnTriggerEnter2D(engine::Collider2D& collider) {
    GameObject* other = collider.gameObject();
    if (auto* target = other->GetComponent<ObjectBase>()) {
        // Integer Range leaves out its upper bound, so the + 1 makes 50 possible: the draw is 30
        // to 50.
        target->Damage(static_cast<float>(
            engine::Random::Range(kThroughDamageMin, kThroughDamageMax + 1)));
        Vec2 away = (other->position().xy() - gameObject()->position().xy()).Normalized();
        target->IAddVelocityForce(away * throughForce);
    }
    SkillObjects::SpawnEffect(throughEffectName, ThroughPoint().position(),
                              gameObject()->rotation());
}

void GBU_57Bomb::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (!collision.gameObject || IgnoresContactWith(*collision.gameObject)) return;
    // Read before Explode, so the hole is centred on the bomb's position at impact; the blast is
    // centred on the through point instead.
    Vec2 at = gameObject()->position().xy();
    Explode(ThroughPoint().position().xy(), damageRadius, forceInBlock, blocksAffectedCount,
            dameToBlock, effectName, {kEffectScale, kEffectScale, kEffectScale});
    if (CameraManager* camera = CameraManager::instance()) camera->ShakeByGBU_57Bomb();
    if (DigInGround* ground = DigInGround::instance())
        ground->DigAHole(at, engine::Random::Range(kHoleSize.x, kHoleSize.y));
}

void GBU_57Bomb::ITeleport(Vec2 _pos) {
    // The reach of 5 is passed as negative, so it counts against the bomb's up axis.
    PlaceAfterTeleport(_pos, gameObject()->up(), -kTeleportReach);
}
