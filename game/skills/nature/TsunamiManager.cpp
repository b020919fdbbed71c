/*
 * Registers the component under its type name and adds nothing more.
 */
#include "game/skills/nature/TsunamiManager.h"

ENGINE_REGISTER_COMPONENT(TsunamiManager, "TsunamiManager")
