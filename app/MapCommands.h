#pragma once

// "load_map": opens a built-in map as the map chooser does. The state dump's "map" (index,
// extent, borders) and "camera" (position and size) sections come with it.
void RegisterMapCommands();
