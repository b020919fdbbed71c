/*
 * Registers RefrigeratorNode by name; how it breaks comes from UncrackedBlock.
 */
#include "game/world/RefrigeratorNode.h"

ENGINE_REGISTER_COMPONENT(RefrigeratorNode, "RefrigeratorNode")
