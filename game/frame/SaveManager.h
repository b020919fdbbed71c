#pragma once

namespace engine {
class SettingsStore;
}

// The player's settings in the persistent store: the key names, the defaults written on the
// very first start, and the sound flag. The menu reads and writes the other keys directly.
//
// The store is a template parameter so tests can run the rules on an in-memory store; game
// code calls these with the default, which needs engine/store/SettingsStore.h included.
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
    template <class Store = engine::SettingsStore>
    static void SetFirstTimePlayGame() {
        auto& store = Store::Get();
        if (store.HasKey(FirstTimePlayGame)) return;
        store.SetInt(FirstTimePlayGame, 1);
        SetSoundState<Store>(true);
        store.SetFloat(effect_Volume, 60.0f);
        store.SetFloat(button_Volume, 60.0f);
        store.SetFloat(ui_Scale, 70.3f);
        store.SetInt(effect_IsOn, 1);
        store.SetInt(fire_IsOn, 1);
    }

    template <class Store = engine::SettingsStore>
    static void SetSoundState(bool _state) {
        Store::Get().SetInt(sound_State, _state ? 1 : 0);
    }

    template <class Store = engine::SettingsStore>
    static bool GetSoundState() {
        return Store::Get().GetInt(sound_State) == 1;
    }
};
