#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/ProjectSettings.h"
#include "engine/render/Sprites.h"
#include "engine/resources/AssetRoot.h"
#include "engine/resources/Scenes.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "game/frame/GameConfig.h"
#include "game/shell/GameManager.h"
#include "game/ui/MenuPanelManager.h"
#include "tests/game/ProjectSettingsFile.h"
#include "tests/game/WorldTestKit.h"

// The committed play scene with its menu, started on a fresh settings store (after `prepare`
// has written what the test wants stored before start-up).
class MenuSceneTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void StartScene() {
        const char* assets = std::getenv("BORVALE_ASSETS");
        engine::AssetRoot::Set(assets ? assets : "assets");
        engine::Sprites::Reset();
        engine::LoadProjectSettings(ReadProjectSettings());
        engine::Scenes::Install(engine);
        ASSERT_TRUE(engine.LoadSceneNow(GameConfig::playGameSceneName));
        Frames(1);
        ASSERT_NE(MenuPanelManager::instance(), nullptr);
    }
    MenuSceneTest() { engine::SettingsStore::Main().DeleteAll(); }
    ~MenuSceneTest() override {
        GameManager::SetEffectIsOn(true);
        GameManager::SetFireIsOn(true);
        engine::Layers::Reset();
        engine::LayerCollisionMatrix::Reset();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(kFrame);
    }
    engine::GameObject* Object(const std::string& name) { return engine::GameObject::Find(name); }
    // As the scenario's button command does: the button's own action, then a frame.
    void Press(const std::string& name) {
        engine::GameObject* object = Object(name);
        ASSERT_NE(object, nullptr) << name;
        auto* button = object->GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr) << name;
        button->Invoke();
        Frames(1);
    }
    float ScaleOf(const std::string& name) {
        engine::GameObject* object = Object(name);
        return object ? object->localScale().x : -1;
    }
    // Frames until `done` holds, for at most `seconds` of real time.
    template <class F>
    bool FramesUntil(F done, double seconds) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            Frames(1);
        }
        return true;
    }
    engine::SettingsStore& store() { return engine::SettingsStore::Main(); }
    MenuPanelManager& menu() { return *MenuPanelManager::instance(); }

    world_test::UseWorldAssets scratch_;  // and its data folder for the settings
    engine::Engine engine;
};
