/*
 * Registers LightNode by name; the switching of its glow is LampBlock's.
 */
#include "game/world/LightNode.h"

ENGINE_REGISTER_COMPONENT(LightNode, "LightNode")
