/*
 * Registers WoodenTable under its own name; cracking and breaking are inherited.
 */
#include "game/world/WoodenTable.h"

ENGINE_REGISTER_COMPONENT(WoodenTable, "WoodenTable")
