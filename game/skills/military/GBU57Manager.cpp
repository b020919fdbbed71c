/*
 * Drops a GBU_57Bomb above the pointer on release and, if there is an AudioManager, asks for the
 * falling sound 0.35 seconds later.
 */
#include "game/skills/military/GBU57Manager.h"

#include "game/skills/military/BombDrop.h"
#include "game/ui/AudioManager.h"

ENGINE_REGISTER_COMPONENT(GBU57Manager, "GBU57Manager")

void GBU57Manager::ReleaseSkill() {
    DropGBU_57();
}

void GBU57Manager::DropGBU_57() {
    BombDrop::AbovePointer(PrefabsSkillName::GBU_57Bomb);
    if (AudioManager* audio = AudioManager::instance())
        audio->PlaySound(audioEnum::BombFalling, kFallingSoundDelay);
}
