/*
 * Registers WoodenBed under its own name; cracking and breaking are inherited.
 */
#include "game/world/WoodenBed.h"

ENGINE_REGISTER_COMPONENT(WoodenBed, "WoodenBed")
