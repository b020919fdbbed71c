#include "game/ui/UIManager.h"

ENGINE_REGISTER_COMPONENT(UIManager, "UIManager")
