#pragma once

// "scene": opens a scene by name ("BorvaleScene", "CreateMap") as a scene change in the game
// would, and lets it run its first frame before the next line.
void RegisterSceneCommand();
