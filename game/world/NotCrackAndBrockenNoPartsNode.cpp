/*
 * Registers NotCrackAndBrockenNoPartsNode by name; how it breaks comes from UncrackedBlock.
 */
#include "game/world/NotCrackAndBrockenNoPartsNode.h"

ENGINE_REGISTER_COMPONENT(NotCrackAndBrockenNoPartsNode, "NotCrackAndBrockenNoPartsNode")
