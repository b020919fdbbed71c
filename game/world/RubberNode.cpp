/*
 * Registers RubberNode by name; how it breaks comes from UncrackedBlock.
 */
#include "game/world/RubberNode.h"

ENGINE_REGISTER_COMPONENT(RubberNode, "RubberNode")
