#pragma once

#include "app/ScenarioRunner.h"

// "tap" and "drag": the pointer pressed, moved and released as a finger would, frame by frame.
void RegisterPointerCommands();
