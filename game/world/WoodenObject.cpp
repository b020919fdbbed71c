/*
 * Registers WoodenObject under its own name, so it can be used unextended.
 */
#include "game/world/WoodenObject.h"

ENGINE_REGISTER_COMPONENT(WoodenObject, "WoodenObject")
