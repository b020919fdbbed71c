#pragma once

// "load_map": opens a built-in map as the map chooser does; with "view": "town" the camera
// then looks at the middle of the town from as far out as the player can zoom, with
// "view": "picture" it frames the town for the menu's map pictures.
// The state dump's "map" (index, extent, borders) and "camera" (position and size) sections
// come with it.
void RegisterMapCommands();
