/*
 * Registers WashingMachineNode under its own name; the block's behaviour is inherited.
 */
#include "game/world/WashingMachineNode.h"

ENGINE_REGISTER_COMPONENT(WashingMachineNode, "WashingMachineNode")
