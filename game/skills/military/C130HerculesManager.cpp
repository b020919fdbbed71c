/*
 * Turns a use of the skill into one plane, rate-limited.
 */
#include "game/skills/military/C130HerculesManager.h"

#include "game/skills/SkillObjects.h"

ENGINE_REGISTER_COMPONENT(C130HerculesManager, "C130HerculesManager")

void C130HerculesManager::ReleaseSkill() {
    CallC130Hercules();
}

void C130HerculesManager::CallC130Hercules() {
    float now = engine::Time::time;
    // After a plane at 10.0 s, 10.2 is dropped and 10.4 passes; drops don't extend the wait.
    if (now < lastTimeSpawnC130Hercules + kInterval) return;
    lastTimeSpawnC130Hercules = now;
    // The plane places itself when it is activated.
    SkillObjects::Spawn(PrefabsSkillName::C130Hercules, {});
}
