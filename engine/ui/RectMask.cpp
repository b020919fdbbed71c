/*
 * Registers the clipping component so that templates can name it.
 */
#include "engine/ui/RectMask.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(RectMask, "RectMask")

}  // namespace engine
