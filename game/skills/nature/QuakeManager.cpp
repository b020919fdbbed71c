/*
 * Starts an earthquake on release and keeps a rest between quakes by remembering when the last one
 * began.
 */
#include "game/skills/nature/QuakeManager.h"

#include "game/ui/AudioManager.h"
#include "game/world/GroundLayer.h"

ENGINE_REGISTER_COMPONENT(QuakeManager, "QuakeManager")

void QuakeManager::ReleaseSkill() {
    SkillManagerBase::ReleaseSkill();
    CallQuake();
}

void QuakeManager::CallQuake() {
    float now = engine::Time::time;
    // With 7 seconds of quake and 2 of rest, a quake begun at 10 blocks new ones until 19. The
    // hugely negative starting value lets the first through.
    if (now < lastTimeSpawnQuake + timeEarthquake + kRestAfterQuake) return;
    GroundLayer* ground = GroundLayer::instance();
    if (!ground) return;
    // Stamped only once a ground is found, so a failed call costs no waiting time.
    lastTimeSpawnQuake = now;
    ground->StartEarthquake(timeEarthquake);
    if (AudioManager* audio = AudioManager::instance()) audio->PlaySound(audioEnum::QuakeVocalo);
}
