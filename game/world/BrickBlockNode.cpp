/*
 * Adds the brick sound to cracking and to breaking, in each case after the inherited handling has
 * run.
 */
#include "game/world/BrickBlockNode.h"

#include "game/ui/AudioManager.h"

ENGINE_REGISTER_COMPONENT(BrickBlockNode, "BrickBlockNode")

void BrickBlockNode::OnCrackedEvent() {
    ClassCrackedSprite::OnCrackedEvent();
    PlayBlockSound(audioEnum::BricksBrokenHit);
}

void BrickBlockNode::OnBrokenEvent() {
    ClassCrackedSprite::OnBrokenEvent();
    PlayBlockSound(audioEnum::BricksBrokenHit);
}
