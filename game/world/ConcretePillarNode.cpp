/*
 * Registers the component; ClassCrackedSprite supplies the shared cracked sprite.
 */
#include "game/world/ConcretePillarNode.h"

ENGINE_REGISTER_COMPONENT(ConcretePillarNode, "ConcretePillarNode")
