/*
 * Turns an accepted skill release into a new worm sent at the pointer's world position. The tap
 * gap, the camera and the template are checked before anything is made. References to the worms
 * are kept so that this manager's end can remove those still alive.
 */
#include "game/skills/nature/WormManager.h"

#include "engine/render/Camera.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Resources.h"
#include "game/skills/nature/HeadOfWormEating.h"
#include "game/skills/nature/Worm.h"

ENGINE_REGISTER_COMPONENT(WormManager, "WormManager")

void WormManager::InitInAwake() {
    SkillManagerBase::InitInAwake();
    wormPrefabs = engine::Resources::Template("Object/Worm");
}

void WormManager::ReleaseSkill() {
    SkillManagerBase::ReleaseSkill();
    CallWorm();
}

void WormManager::CallWorm() {
    float now = engine::Time::time;
    // After a tap accepted at 10.0, one at 10.4 is dropped and one at 10.5 passes.
    if (now < lastTimeClick + kTapInterval) return;
    engine::Camera* camera = engine::Camera::main();
    if (!camera || !wormPrefabs) return;
    // Set after the checks, so a tap refused for lack of a camera or template does not delay the
    // next.
    lastTimeClick = now;
    engine::GameObject* worm = engine::Instantiate(wormPrefabs);
    if (!worm) return;
    wormActive.emplace_back(worm);
    engine::Vec2 pointer = engine::Engine::Get().input().PointerPosition();
    engine::Vec3 world = camera->ScreenToWorldPoint({pointer.x, pointer.y, 0});
    if (auto* control = worm->GetComponent<Worm>()) control->AttackThis(world.xy());
}

void WormManager::OnDestroy() {
    SkillManagerBase::OnDestroy();
    for (const auto& worm : wormActive)
        if (engine::GameObject* w = worm.get()) engine::GameObject::Destroy(w);
    wormActive.clear();
}
