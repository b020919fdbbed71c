/*
 * Registers the pole and plays the wood sound for damage above 7 only.
 */
#include "game/world/WoodenPolesNode.h"

#include "game/ui/AudioManager.h"

ENGINE_REGISTER_COMPONENT(WoodenPolesNode, "WoodenPolesNode")

void WoodenPolesNode::SoundGetDamage(float _dame) {
    if (_dame > kSoundDamage) PlayBlockSound(audioEnum::WoodFalling);
}
