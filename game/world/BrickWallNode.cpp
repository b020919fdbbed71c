/*
 * Lets the inherited crack and break handling run first, then plays the same brick sound for
 * either event.
 */
#include "game/world/BrickWallNode.h"

#include "game/ui/AudioManager.h"

ENGINE_REGISTER_COMPONENT(BrickWallNode, "BrickWallNode")

void BrickWallNode::OnCrackedEvent() {
    ClassCrackedSprite::OnCrackedEvent();
    PlayBlockSound(audioEnum::BricksBrokenHit);
}

void BrickWallNode::OnBrokenEvent() {
    ClassCrackedSprite::OnBrokenEvent();
    PlayBlockSound(audioEnum::BricksBrokenHit);
}
