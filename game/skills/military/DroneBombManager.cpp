/*
 * Launches a swarm of drones from the view's edges at the pointer. ReleaseSkill starts the
 * CallDroneBomb routine, which shows the marker, checks the cool-down against the shared
 * lastTimeSpawnDroneBomb and then spawns pooled drones one by one, handing them start and target
 * through StartAttack. OnDestroy stops a swarm that is still being sent.
 */
#include "game/skills/military/DroneBombManager.h"

#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "game/frame/PoolManager.h"
#include "game/skills/military/DroneBomb.h"
#include "game/ui/CameraManager.h"

ENGINE_REGISTER_COMPONENT(DroneBombManager, "DroneBombManager")

using engine::Vec2;

// With a cool-down of 1.5 this stores -1.5, so a tap at game time 0 finds 0 < 0 false and goes
// through.
void DroneBombManager::InitInAwake() {
    // A new scene's first tap is never held back by the last scene's swarm.
    lastTimeSpawnDroneBomb = -countDownTime;
}

void DroneBombManager::ReleaseSkill() {
    StartRoutine(CallDroneBomb());
}

void DroneBombManager::DrawCircleTarget() {
    engine::GameObject* circle = attackCircle.get();
    // A marker still shrinking is left alone, so quick taps don't start a second scale tween on
    // it.
    if (!circle || circle->activeSelf()) return;
    Vec2 pointer = engine::Engine::Get().input().PointerPosition();
    circle->SetPosition({pointer.x, pointer.y, circle->position().z});
    circle->SetLocalScale({1, 1, 1});
    circle->SetActive(true);
    engine::Tweens::Scale(circle, 0.0f, kMarkerSeconds)
        .SetEase(engine::Ease::OutQuart)
        .OnComplete([ref = attackCircle] {
            if (engine::GameObject* c = ref.get()) c->SetActive(false);
        });
}

Vec2 DroneBombManager::GetRandomSpawnPos() {
    CameraManager* camera = CameraManager::instance();
    if (!camera) return {};
    Vec2 left = camera->GetLeftPosButOriginalSize();
    Vec2 right = camera->GetRightPosButOriginalSize();
    float top = camera->GetTopPosButOriginalSize().y;
    // The upper bound is excluded, so the draw is 1 to 5: 1 is left, 5 is right, and 2, 3 and 4
    // fall to the top edge.
    switch (engine::Random::Range(1, 6)) {
        case 1:
            return {left.x, engine::Random::Range(top - kSideDrop, top)};
        case 5:
            return {right.x, engine::Random::Range(top - kSideDrop, top)};
        default:
            return {engine::Random::Range(left.x, right.x), top};
    }
}

engine::Routine DroneBombManager::CallDroneBomb() {
    DrawCircleTarget();
    if (engine::Time::time < lastTimeSpawnDroneBomb + countDownTime) co_return;
    lastTimeSpawnDroneBomb = engine::Time::time;
    for (int i = 0; i < createSll; ++i) {
        PoolManager* pools = PoolManager::instance();
        engine::Camera* camera = engine::Camera::main();
        if (!pools || !camera) co_return;
        Vec2 start = GetRandomSpawnPos();
        engine::GameObject* drone =
            PoolManager::SpawnPool(pools->GetSkillPrefabs(PrefabsSkillName::DroneBomb));
        if (!drone) co_return;
        drone->SetParent(pools->skillObjHolder());
        // Read for every drone: a finger that moves on retargets the ones still to come.
        Vec2 pointer = engine::Engine::Get().input().PointerPosition();
        engine::Vec3 target = camera->ScreenToWorldPoint({pointer.x, pointer.y, 0});
        if (auto* bomb = drone->GetComponent<DroneBomb>()) bomb->StartAttack(start, target.xy());
        // With 1.5 seconds and 10 drones the gap is 0.14 seconds, so ten gaps take about 1.4, just
        // under the cool-down.
        co_await engine::WaitSeconds(countDownTime / static_cast<float>(createSll) - 0.01f);
    }
}

void DroneBombManager::OnDestroy() {
    SkillManagerBase::OnDestroy();
    StopAllRoutines();
}
