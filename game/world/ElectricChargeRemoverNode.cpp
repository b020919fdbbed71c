/*
 * Registers the charge remover component; its behaviour comes from LampBlock and two overrides.
 */
#include "game/world/ElectricChargeRemoverNode.h"

ENGINE_REGISTER_COMPONENT(ElectricChargeRemoverNode, "ElectricChargeRemoverNode")
