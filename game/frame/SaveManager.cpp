/*
 * Writes the first-start defaults and keeps the sound flag and map choice in the given store.
 */
#include "game/frame/SaveManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

void SaveManager::SetFirstTimePlayGame(engine::SettingsStore& store) {
    if (store.HasKey(FirstTimePlayGame)) return;
    store.SetInt(FirstTimePlayGame, 1);
    SetSoundState(true, store);
    store.SetFloat(effect_Volume, 60.0f);
    store.SetFloat(button_Volume, 60.0f);
    store.SetFloat(ui_Scale, 70.3f);
    store.SetInt(effect_IsOn, 1);
    store.SetInt(fire_IsOn, 1);
}

void SaveManager::SetSoundState(bool _state, engine::SettingsStore& store) {
    store.SetInt(sound_State, _state ? 1 : 0);
}

// Only a stored 1 counts as on.
bool SaveManager::GetSoundState(const engine::SettingsStore& store) {
    return store.GetInt(sound_State) == 1;
}

void SaveManager::ClampMapSelect(int mapCount, engine::SettingsStore& store) {
    int stored = store.GetInt(map_Select);
    // With 5 maps, a stored 7 becomes 4 and -1 becomes 0. The inner max keeps the upper bound at 0
    // when mapCount is 0, because std::clamp needs bounds in order.
    int clamped = std::clamp(stored, 0, std::max(0, mapCount - 1));
    if (clamped == stored) return;
    engine::Log::Warning("map_Select " + std::to_string(stored) + " is not a built-in map; using " +
                         std::to_string(clamped));
    store.SetInt(map_Select, clamped);
}
