/*
 * Registers WallPaintingsNode under its own name; the block's behaviour is inherited.
 */
#include "game/world/WallPaintingsNode.h"

ENGINE_REGISTER_COMPONENT(WallPaintingsNode, "WallPaintingsNode")
