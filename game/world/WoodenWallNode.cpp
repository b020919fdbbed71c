/*
 * Registers the wall and plays the wood sound for damage above 7 only.
 */
#include "game/world/WoodenWallNode.h"

#include "game/ui/AudioManager.h"

ENGINE_REGISTER_COMPONENT(WoodenWallNode, "WoodenWallNode")

void WoodenWallNode::SoundGetDamage(float _dame) {
    if (_dame > kSoundDamage) PlayBlockSound(audioEnum::WoodFalling);
}
