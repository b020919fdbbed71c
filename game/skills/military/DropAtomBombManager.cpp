/*
 * Drops an atom bomb above the pointer on release, then asks for the falling sound with a delay of
 * 1.2 seconds.
 */
#include "game/skills/military/DropAtomBombManager.h"

#include "game/skills/military/BombDrop.h"
#include "game/ui/AudioManager.h"

ENGINE_REGISTER_COMPONENT(DropAtomBombManager, "DropAtomBombManager")

void DropAtomBombManager::ReleaseSkill() {
    BombDrop::AbovePointer(PrefabsSkillName::AtomBomb);
    if (AudioManager* audio = AudioManager::instance())
        audio->PlaySound(audioEnum::BombFalling, kFallingSoundDelay);
}
