#pragma once

// "skill": presses the named skill's button as the player would, opening its tab first; and
// the dump's "skill" section (the chosen skill and the open tab).
void RegisterSkillCommand();
