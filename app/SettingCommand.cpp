/*
 * Writes each key of the command's object into the main settings store by its JSON type, then has
 * GameManager read its switches again.
 */
#include "app/SettingCommand.h"

#include "app/ScenarioRunner.h"
#include "engine/store/SettingsStore.h"
#include "game/shell/GameManager.h"

namespace {

ScenarioRunner::Result StoreSettings(const ScenarioCommand& c, ScenarioRunner&) {
    engine::SettingsStore& store = engine::SettingsStore::Main();
    for (auto& [key, value] : c.argument.items()) {
        // Integers are tested first because is_number() holds for them too: 5 is stored as an int,
        // 5.0 as a float.
        if (value.is_number_integer())
            store.SetInt(key, value.get<int>());
        else if (value.is_number())
            store.SetFloat(key, value.get<float>());
        else
            store.SetString(key, value.get<std::string>());
    }
    // The effects and fire switches take effect at once, as the settings panel's do.
    GameManager::ReadSwitchesFromSettings();
    return {};
}

}  // namespace

void RegisterSettingCommand() { ScenarioRunner::RegisterCommand("setting", StoreSettings); }
