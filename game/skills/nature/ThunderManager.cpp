/*
 * Turns a released tap into a delayed area blow. ReleaseSkill goes through CallAThunder, which
 * limits the rate, converts the pointer to a world point and hands that point to two paths:
 * EffectExplode places the pooled flash at once, while PhysicExplode starts a routine that waits
 * and then calls Strike. Strike filters by layerHit, which InitInAwake has to fill first.
 */
#include "game/skills/nature/ThunderManager.h"

#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "game/frame/PoolManager.h"
#include "game/frame/TagAndLayerHolder.h"
#include "game/shell/GameManager.h"
#include "game/ui/AudioManager.h"
#include "game/ui/CameraManager.h"
#include "game/world/ObjectBase.h"

ENGINE_REGISTER_COMPONENT(ThunderManager, "ThunderManager")

using engine::Vec2;

void ThunderManager::InitInAwake() {
    SkillManagerBase::InitInAwake();
    layerHit = TagAndLayerHolder::GetThunderCanHitLayers();
}

void ThunderManager::ReleaseSkill() {
    SkillManagerBase::ReleaseSkill();
    CallAThunder();
}

void ThunderManager::CallAThunder() {
    float now = engine::Time::time;
    // A strike at 10.0 s turns taps away until 11.2 s. The stamp below is set only once a camera
    // is found, so a tap without one does not use up the interval.
    if (now < lastTimeSpawnThunder + kStrikeInterval) return;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    lastTimeSpawnThunder = now;
    Vec2 pointer = engine::Engine::Get().input().PointerPosition();
    Vec2 p = camera->ScreenToWorldPoint({pointer.x, pointer.y, 0}).xy();
    PhysicExplode(p);
    EffectExplode(p);
    if (AudioManager* audio = AudioManager::instance()) audio->PlaySound(audioEnum::Thunder);
}

void ThunderManager::EffectExplode(Vec2 pos) {
    if (!GameManager::effectIsOn()) return;
    PoolManager* pools = PoolManager::instance();
    if (!pools) return;
    engine::GameObject* effect = PoolManager::SpawnPool(pools->GetSkillPrefabs(effectName));
    if (!effect) return;
    effect->SetPosition({pos.x, pos.y, 0});
    effect->SetParent(pools->effectHolder());
    effect->SetActive(true);
}

void ThunderManager::PhysicExplode(Vec2 pos) {
    StartRoutine(PhysicExplodeAuto(pos));
}

engine::Routine ThunderManager::PhysicExplodeAuto(Vec2 pos) {
    // `pos` is held by value, so the blow lands where the tap was even if the view moves
    // meanwhile.
    co_await engine::WaitSeconds(kBlowDelay);
    Strike(pos);
    if (CameraManager* camera = CameraManager::instance()) camera->ShakeByBombingB29();
}

int ThunderManager::Strike(Vec2 pos) {
    int hits = 0;
    for (engine::Collider2D* c : engine::Physics2D::OverlapCircleAll(pos, damageRadius, layerHit)) {
        auto* target = c->gameObject()->GetComponent<ObjectBase>();
        if (!target) continue;
        target->Damage(engine::Random::Range(dameToBlock.x, dameToBlock.y));
        // Normalized, so distance from the centre sets only the direction of the push, not its
        // strength.
        Vec2 away = (target->gameObject()->position().xy() - pos).Normalized();
        target->ISetVelocity(away * force);
        ++hits;
    }
    return hits;
}
