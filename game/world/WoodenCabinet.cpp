/*
 * Registers the cabinet, searches for a cracked sprite only while it holds none, and sounds for
 * damage above 3.
 */
#include "game/world/WoodenCabinet.h"

#include "game/ui/AudioManager.h"

ENGINE_REGISTER_COMPONENT(WoodenCabinet, "WoodenCabinet")

void WoodenCabinet::InitCrackSprite() {
    if (!crackedSprite) WoodenObject::InitCrackSprite();
}

void WoodenCabinet::SoundGetDamage(float _dame) {
    if (_dame > kSoundDamage) PlayBlockSound(audioEnum::WoodFalling);
}
