/*
 * Registers OvenNode by name; how it breaks comes from UncrackedBlock.
 */
#include "game/world/OvenNode.h"

ENGINE_REGISTER_COMPONENT(OvenNode, "OvenNode")
