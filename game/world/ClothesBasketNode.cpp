/*
 * Registers the component by name; its behaviour is inherited from UncrackedBlock.
 */
#include "game/world/ClothesBasketNode.h"

ENGINE_REGISTER_COMPONENT(ClothesBasketNode, "ClothesBasketNode")
