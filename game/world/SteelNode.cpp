/*
 * Registers the block and turns damage into sound alone: Damage takes off no health and only asks
 * for the ring.
 */
#include "game/world/SteelNode.h"

#include "game/world/SteelHitSound.h"

ENGINE_REGISTER_COMPONENT(SteelNode, "SteelNode")

void SteelNode::Damage(float _dame) {
    SoundGetDamage(_dame);
}

void SteelNode::SoundGetDamage(float _dame) {
    if (_dame > kSteelHitSoundDamage) PlayBlockSound(RandomSteelHit());
}
