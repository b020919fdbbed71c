/*
 * Sets up a headless audio system and offers helpers to build a manager or menu, move time and
 * read the manager's state. Create the menu before the manager when a test sets volumes through
 * it.
 */
#pragma once

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/store/SettingsStore.h"
#include "game/frame/SaveManager.h"
#include "game/ui/AudioManager.h"
#include "game/ui/MenuPanelManager.h"
#include "tests/game/TemplateWorld.h"
#include "tests/game/WorldTestKit.h"

// The sound manager over the built clips and table, with a headless audio system and
// the stored volumes cleared.
class AudioTest : public TemplateWorld {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    AudioTest() {
        world_test::WorldAssets::Root();  // a scratch data folder for the settings store
        ClearStoredVolumes();
        system = &engine::AudioSystem::Init(/*headless=*/true);
    }
    ~AudioTest() override {
        engine::AudioSystem::Shutdown();
        ClearStoredVolumes();
    }

    static void ClearStoredVolumes() {
        engine::SettingsStore& store = engine::SettingsStore::Main();
        store.DeleteKey(SaveManager::effect_Volume);
        store.DeleteKey(SaveManager::button_Volume);
    }

    // InitAudioClip is called directly, so the sound table is filled on return without a frame
    // having run.
    AudioManager* MakeManager() {
        auto* audio = engine::GameObject::Create("AudioManager")->AddComponent<AudioManager>();
        audio->InitAudioClip();
        return audio;
    }
    MenuPanelManager* MakeMenu(float effect, float button) {
        auto* menu =
            engine::GameObject::Create("MenuPanelManager")->AddComponent<MenuPanelManager>();
        menu->EffectVolumeValue = effect;
        menu->ButtonVolumeValue = button;
        return menu;
    }

    // Steps whole frames until the time is reached, so 0.1 s takes six. The small allowance keeps
    // float rounding from adding one more.
    void Wait(float seconds) {
        float until = engine::Time::time + seconds;
        while (engine::Time::time < until - 1e-4f) engine.Frame(kFrame);
    }

    const AudioManager::AudioClipInfo& Info(AudioManager& audio, audioEnum id) {
        return audio.soundList.at(id);
    }
    // A delayed start also counts, since its player reports itself as playing while it waits.
    int PlayingNow(AudioManager& audio, audioEnum id) {
        const auto& players = Info(audio, id).audioSource;
        return static_cast<int>(
            std::count_if(players.begin(), players.end(), [](auto* p) { return p->isPlaying(); }));
    }
    // A sound with no accepted start has no entry in the map, which is read as zero.
    int Accepted(AudioManager& audio, audioEnum id) {
        auto it = audio.acceptedStarts().find(id);
        return it == audio.acceptedStarts().end() ? 0 : it->second;
    }

    engine::AudioSystem* system = nullptr;
};
