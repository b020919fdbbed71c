/*
 * Runs the base search for a cracked sprite only while none is set.
 */
#include "game/world/Can.h"

ENGINE_REGISTER_COMPONENT(Can, "Can")

void Can::InitCrackSprite() {
    if (!GetCrackedSprite()) BlockBase::InitCrackSprite();
}
