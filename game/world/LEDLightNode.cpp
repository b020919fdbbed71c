/*
 * Registers LEDLightNode by name; its behaviour comes from LampBlock and the header's overrides.
 */
#include "game/world/LEDLightNode.h"

ENGINE_REGISTER_COMPONENT(LEDLightNode, "LEDLightNode")
