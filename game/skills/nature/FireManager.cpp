/*
 * Drives a burning drag gesture from start to release. Starting places and plays the flame and
 * resets the ignition timer, each drag update goes through DrawFire, and release stops the flame.
 * DrawFire moves the flame every time but looks for things to ignite only when the timer runs out.
 */
#include "game/skills/nature/FireManager.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "game/frame/TagAndLayerHolder.h"
#include "game/shell/GameManager.h"
#include "game/ui/AudioManager.h"
#include "game/world/ObjectBase.h"

ENGINE_REGISTER_COMPONENT(FireManager, "FireManager")

using engine::Vec3;

void FireManager::InitInAwake() {
    // A missing child or particle system leaves fireEffect_ empty. The drag still ignites objects
    // then, only without a flame to show.
    if (engine::GameObject* flame =
            HelperFuction::FindFirstChildWithName(gameObject(), "fireEffect"))
        fireEffect_ = flame->GetComponent<engine::ParticleSystem>();
    burnableLayer = TagAndLayerHolder::GetFireCanHitLayers();
}

Vec3 FireManager::PointerWorld() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return {};
    engine::Vec2 pointer = engine::Engine::Get().input().PointerPosition();
    Vec3 world = camera->ScreenToWorldPoint({pointer.x, pointer.y, 0});
    return {world.x, world.y, 0};
}

void FireManager::MoveFlame(Vec3 at) {
    if (engine::ParticleSystem* flame = fireEffect_.get()) flame->gameObject()->SetPosition(at);
}

void FireManager::StartDragSkillProcess() {
    SkillManagerBase::StartDragSkillProcess();
    if (GameManager::effectIsOn()) {
        // Moved before Play, so the first particles don't appear where the previous drag ended.
        MoveFlame(PointerWorld());
        if (engine::ParticleSystem* flame = fireEffect_.get()) flame->Play();
    }
    // Zero makes the first drag update ignite at once instead of waiting out an interval.
    remainFireCountDown = 0;
    if (AudioManager* audio = AudioManager::instance()) audio->PlaySound(audioEnum::FireBurn);
}

void FireManager::UpdateDragSkillOnMouseDrag() {
    SkillManagerBase::UpdateDragSkillOnMouseDrag();
    DrawFire();
}

void FireManager::ReleaseDragSkill() {
    SkillManagerBase::ReleaseDragSkill();
    if (!GameManager::effectIsOn()) return;
    if (engine::ParticleSystem* flame = fireEffect_.get()) flame->Stop();
}

void FireManager::DrawFire() {
    Vec3 at = PointerWorld();
    MoveFlame(at);
    remainFireCountDown -= engine::Time::deltaTime;
    if (remainFireCountDown > 0) return;
    // The timer restarts at the full interval and drops any overshoot. At 0.02 s a frame it runs
    // 0.05, 0.03, 0.01, -0.01, so a check comes every third frame.
    remainFireCountDown = overlapFireCountDown;
    for (engine::Collider2D* collider :
         engine::Physics2D::OverlapCircleAll(at.xy(), burnRadius, burnableLayer))
        if (auto* target = collider->gameObject()->GetComponent<ObjectBase>()) target->IStartBurn();
}
