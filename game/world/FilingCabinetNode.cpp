/*
 * Registers the filing cabinet component, whose behaviour all comes from UncrackedBlock.
 */
#include "game/world/FilingCabinetNode.h"

ENGINE_REGISTER_COMPONENT(FilingCabinetNode, "FilingCabinetNode")
