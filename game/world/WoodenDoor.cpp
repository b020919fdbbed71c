/*
 * Registers the door and plays the wood sound for damage above 3.
 */
#include "game/world/WoodenDoor.h"

#include "game/ui/AudioManager.h"

ENGINE_REGISTER_COMPONENT(WoodenDoor, "WoodenDoor")

void WoodenDoor::SoundGetDamage(float _dame) {
    if (_dame > kSoundDamage) PlayBlockSound(audioEnum::WoodFalling);
}
