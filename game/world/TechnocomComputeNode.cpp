/*
 * Registers TechnocomComputeNode under its own name; the screen's behaviour is inherited.
 */
#include "game/world/TechnocomComputeNode.h"

ENGINE_REGISTER_COMPONENT(TechnocomComputeNode, "TechnocomComputeNode")
