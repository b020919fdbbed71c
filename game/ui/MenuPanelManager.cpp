#include "game/ui/MenuPanelManager.h"

ENGINE_REGISTER_COMPONENT(MenuPanelManager, "MenuPanelManager")
