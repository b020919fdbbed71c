/*
 * Searches for a cracked sprite only while none is set, and plays a random steel sound for damage
 * above kSteelHitSoundDamage.
 */
#include "game/world/Container.h"

#include "game/world/SteelHitSound.h"

ENGINE_REGISTER_COMPONENT(Container, "Container")

void Container::InitCrackSprite() {
    if (!GetCrackedSprite()) BlockBase::InitCrackSprite();
}

void Container::SoundGetDamage(float _dame) {
    if (_dame > kSteelHitSoundDamage) PlayBlockSound(RandomSteelHit());
}
