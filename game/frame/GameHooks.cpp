/*
 * Holds the program's single hook table, created with empty entries on first use.
 */
#include "game/frame/GameHooks.h"

GameHooks& GameHooks::Get() {
    static GameHooks hooks;
    return hooks;
}
