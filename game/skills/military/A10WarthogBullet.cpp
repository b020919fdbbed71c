/*
 * Carries a cannon shell through its hits on top of what BulletBase does. SetStart has to run for
 * each shot, because it draws the hit count that OnHit then spends. The same hit code applies
 * damage and push, then leaves dust at the point of impact.
 */
#include "game/skills/military/A10WarthogBullet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "game/frame/HelperFuction.h"
#include "game/frame/PrefabsBuildingEffectName.h"
#include "game/skills/SkillObjects.h"
#include "game/world/DataBullet.h"
#include "game/world/ObjectBase.h"

ENGINE_REGISTER_COMPONENT(A10WarthogBullet, "A10WarthogBullet")

void A10WarthogBullet::InitData() {
    dame = DataBullet::a10WarthogBulletDame;
    speed = DataBullet::a10WarthogBulletSpeed;
}

void A10WarthogBullet::InitComponents() {
    BulletBase::InitComponents();
    mainSprite_ = HelperFuction::FindFirstChildWithName(gameObject(), "mainSprite");
    damePosition_ = HelperFuction::FindFirstChildWithName(gameObject(), "damePosition");
}

void A10WarthogBullet::SetStart(engine::Vec2 spawnPos, engine::Vec2 direction) {
    BulletBase::SetStart(spawnPos, direction);
    remainHit = engine::Random::Range(2, 4);
    if (engine::GameObject* streak = mainSprite())
        streak->SetLocalScale(
            {kStreakWidth, engine::Random::Range(kStreakLength.x, kStreakLength.y), 1});
}

// With remainHit drawn as 2, the first hit compares 2 and leaves 1, and the second compares 1 and
// calls BulletBase::OnHit. A collider without an ObjectBase uses up a hit too, though it takes no
// damage.
void A10WarthogBullet::OnHit(engine::Collider2D& collider) {
    // The last of its hits sends it back to its pool; every hit hurts and pushes.
    if (remainHit-- <= 1) BulletBase::OnHit(collider);
    if (auto* target = collider.gameObject()->GetComponent<ObjectBase>()) {
        target->Damage(dame);
        target->IAddVelocityForce(gameObject()->right().xy() * kHitPush);
    }
    CreateHitEffect();
}

void A10WarthogBullet::CreateHitEffect() {
    engine::GameObject* at = damePosition_ ? damePosition_.get() : gameObject();
    SkillObjects::SpawnEffect(PrefabsBuildingEffectName::DirtByBulletHitBuilding, at->position(),
                              gameObject()->rotation());
}

// The shell comes out kTeleportReach units along its up axis from the given point, and its z is
// set back to 0.
void A10WarthogBullet::ITeleport(engine::Vec2 _pos) {
    engine::Vec3 ahead = gameObject()->up() * kTeleportReach;
    gameObject()->SetPosition({_pos.x + ahead.x, _pos.y + ahead.y, 0});
}
