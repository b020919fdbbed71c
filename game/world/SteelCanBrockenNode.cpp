/*
 * Registers the component and plays one of two steel rings for damage above 20; exactly 20 is
 * silent.
 */
#include "game/world/SteelCanBrockenNode.h"

#include "game/world/SteelHitSound.h"

ENGINE_REGISTER_COMPONENT(SteelCanBrockenNode, "SteelCanBrockenNode")

void SteelCanBrockenNode::SoundGetDamage(float _dame) {
    if (_dame > kSteelHitSoundDamage) PlayBlockSound(RandomSteelHit());
}
