/*
 * Registers TVNode under its own name; its empty overrides are in the class.
 */
#include "game/world/TVNode.h"

ENGINE_REGISTER_COMPONENT(TVNode, "TVNode")
