#pragma once

#include "app/Options.h"

// Window mode: a resizable window sized to the screen, the frame loop at the display's rate
// with the fixed physics step, the mouse as the primary touch, F11 for fullscreen; quits
// cleanly when the window closes or on SIGTERM/SIGINT. Returns the exit code.
int RunWindow(const Options& options);
