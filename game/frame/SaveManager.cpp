#include "game/frame/SaveManager.h"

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

bool SaveManager::GetSoundState(const engine::SettingsStore& store) {
    return store.GetInt(sound_State) == 1;
}
