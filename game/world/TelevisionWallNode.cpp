/*
 * Registers TelevisionWallNode under its own name; taps and text are inherited.
 */
#include "game/world/TelevisionWallNode.h"

ENGINE_REGISTER_COMPONENT(TelevisionWallNode, "TelevisionWallNode")
