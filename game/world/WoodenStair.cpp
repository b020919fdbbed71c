/*
 * Registers WoodenStair under its own name; the shared cracked sprite is inherited.
 */
#include "game/world/WoodenStair.h"

ENGINE_REGISTER_COMPONENT(WoodenStair, "WoodenStair")
