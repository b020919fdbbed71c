/*
 * Registers TeleprompterNode under its own name; the line printing is inherited.
 */
#include "game/world/TeleprompterNode.h"

ENGINE_REGISTER_COMPONENT(TeleprompterNode, "TeleprompterNode")
