// The state dump's view of the tutorials: whether this run has the tutorial panel, the lesson
// on screen and its step, and the tutorial keys stored so far.

#include "game/ui/TutorialDumpSection.h"

#include "engine/store/SettingsStore.h"
#include "game/frame/StateDump.h"
#include "game/ui/TutorialManager.h"

void AddTutorialDumpSection() {
    StateDump::AddSection("tutorial", [] {
        TutorialManager* tutorial = TutorialManager::instance();
        nlohmann::ordered_json keys = nlohmann::ordered_json::object();
        engine::SettingsStore& store = engine::SettingsStore::Main();
        for (const char* key : TutorialManager::StoredKeys())
            if (store.HasKey(key)) keys[key] = store.GetInt(key);
        return nlohmann::ordered_json{{"panel", tutorial != nullptr},
                                      {"shown", tutorial ? tutorial->shownTutorial() : "none"},
                                      {"step", tutorial ? tutorial->step() : 0},
                                      {"keys", keys}};
    });
}
