/*
 * Registers WoodenChairs under its own name; cracking and breaking are inherited.
 */
#include "game/world/WoodenChairs.h"

ENGINE_REGISTER_COMPONENT(WoodenChairs, "WoodenChairs")
