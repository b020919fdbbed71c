/*
 * Sends the flight from a routine, so that the helicopters can be spaced out in time while one
 * shared time stamp holds back further taps.
 */
#include "game/skills/military/AH64ApacheManager.h"

#include "engine/core/Random.h"
#include "game/skills/SkillObjects.h"
#include "game/skills/military/AH64Apache.h"
#include "game/ui/CameraManager.h"

ENGINE_REGISTER_COMPONENT(AH64ApacheManager, "AH64ApacheManager")

void AH64ApacheManager::ReleaseSkill() {
    StartRoutine(CallAH64Apache());
}

engine::Routine AH64ApacheManager::CallAH64Apache() {
    float now = engine::Time::time;
    // The cool-down is 0.2 * 5 = 1 second, counted from the start of the last flight that was let
    // through.
    if (now < lastTimeSpawnAH64Apache + delayEachPlane * static_cast<float>(createSll)) co_return;
    lastTimeSpawnAH64Apache = now;
    for (int i = 0; i < createSll; ++i) {
        // The camera is looked up again after every wait, so later helicopters start from where
        // the view is by then.
        CameraManager* cameras = CameraManager::instance();
        if (!cameras) co_return;
        engine::Vec3 start{
            cameras->GetCameraLeftEdgePos().x -
                engine::Random::Range(kStartBehindLeft.x, kStartBehindLeft.y),
            cameras->GetCameraTopEdgePos().y -
                engine::Random::Range(kStartBelowTop.x, kStartBelowTop.y),
            static_cast<float>(i) / 10};
        engine::GameObject* heli = SkillObjects::Spawn(PrefabsSkillName::AH64Apache, start);
        if (auto* apache = heli ? heli->GetComponent<AH64Apache>() : nullptr)
            apache->StartStormAttack();
        co_await engine::WaitSeconds(delayEachPlane);
    }
}
