/*
 * Registers StoneWallNode under its own name; the block's behaviour is inherited.
 */
#include "game/world/StoneWallNode.h"

ENGINE_REGISTER_COMPONENT(StoneWallNode, "StoneWallNode")
