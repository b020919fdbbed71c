#pragma once

// "load_map": opens a built-in map as the map chooser does; with "view": "town" the camera
// then looks at the middle of the town from as far out as the player can zoom, with
// "view": "picture" it frames the town for the menu's map pictures (see TownPicture).
// The state dump's "map" (index, extent, borders) and "camera" (position and size) sections
// come with it.
void RegisterMapCommands();

// How the "picture" view frames the drawn box of the town's blocks and people.
struct TownPicture {
    static constexpr float kSkyMargin = 0.25f;   // of the town's height, above the tallest roof
    static constexpr float kGroundStrip = 1.5f;  // world units below the lowest block
};
