#pragma once

// "explode": sets off one explosion where the script says, as an explosive of the game would,
// so that scenarios can look at the blast, its effect and what it leaves:
//   {"explode": {"at": [x, y], "effect": "RandomExplode3", "scale": 1.5, "radius": 1.2,
//                "force": 70, "count": 4, "damage": [48, 65]}}
// Only "at" is needed; the rest default to the RPG rocket's numbers and a random effect.
void RegisterExplodeCommand();
