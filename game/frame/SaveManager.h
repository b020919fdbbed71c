#pragma once

#include "engine/store/SettingsStore.h"

// The player's settings in the persistent store: the key names, the defaults written on the
// very first start, and the sound flag. The menu reads and writes the other keys directly.
// Every operation works on the game's store unless given another one.
class SaveManager {
public:
    static constexpr const char* FirstTimePlayGame = "SetFirstTimePlayGame";
    static constexpr const char* sound_State = "sound_State";
    static constexpr const char* effect_Volume = "effect_Volume";
    static constexpr const char* button_Volume = "button_Volume";
    static constexpr const char* ui_Scale = "ui_Scale";
    static constexpr const char* effect_IsOn = "effect_IsOn";
    static constexpr const char* fire_IsOn = "fire_IsOn";
    // No default: a missing key reads 0, the first map.
    static constexpr const char* map_Select = "map_Select";

    // Once per installation: while the marker exists, the player's values (or their absence,
    // after a partial reset) are left alone.
    static void SetFirstTimePlayGame(engine::SettingsStore& store = engine::SettingsStore::Main());
    static void SetSoundState(bool _state,
                              engine::SettingsStore& store = engine::SettingsStore::Main());
    static bool GetSoundState(const engine::SettingsStore& store = engine::SettingsStore::Main());
    // An edited or old file may name a map that is not built in: the stored choice is brought
    // into 0 .. mapCount - 1 (and the change logged), so the preview and Play open the same map.
    static void ClampMapSelect(int mapCount,
                               engine::SettingsStore& store = engine::SettingsStore::Main());
};
