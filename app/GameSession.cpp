#include "app/GameSession.h"

#include <cstdio>

#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Scenes.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/UiPainter.h"
#include "game/frame/SaveManager.h"
#include "game/shell/GameManager.h"

namespace {
constexpr const char* kPlayScene = "BorvaleScene";
}  // namespace

GameSession::GameSession(bool headless, int screenWidth, int screenHeight)
    : screenWidth_(screenWidth), screenHeight_(screenHeight) {
    engine::Scenes::Install(engine_);
    engine_.input().SetScreenSize(screenWidth_, screenHeight_);
    engine::AudioSystem::Init(headless);
}

GameSession::~GameSession() {
    engine::SettingsStore::Main().Save();
    renderer_.reset();
    engine::AudioSystem::Shutdown();
}

bool GameSession::LoadFirstScene(const std::string& name) {
    std::string scene = name;
    if (scene.empty()) {
        if (!engine::Resources::Exists(std::string("Scenes/") + kPlayScene)) return true;
        scene = kPlayScene;
    } else if (!engine::Resources::Exists("Scenes/" + scene)) {
        std::fprintf(stderr, "borvale: no scene named '%s'\n", scene.c_str());
        return false;
    }
    return engine_.LoadSceneNow(scene);
}

bool GameSession::OpenBuiltInMap(int number) {
    GameManager* game = GameManager::instance();
    if (!game) {
        std::fprintf(stderr, "borvale: --map needs the play scene\n");
        return false;
    }
    // The menu wires itself up in its first frame; a map load then hides it. The map is
    // remembered as the chooser remembers it, so the menu offers it next time.
    engine_.Frame(1.0f / 60);
    engine::SettingsStore::Main().SetInt(SaveManager::map_Select, number - 1);
    game->LoadMap(number - 1);
    return true;
}

engine::Renderer* GameSession::OffscreenRenderer() {
    if (!renderer_) {
        renderer_ = engine::Renderer::CreateOffscreen(screenWidth_, screenHeight_);
        if (renderer_) engine::UiPainter::AttachTo(*renderer_);
    }
    return renderer_.get();
}

void GameSession::SetRenderer(std::unique_ptr<engine::Renderer> renderer) {
    renderer_ = std::move(renderer);
    // The interface draws over the world, and overlays added later (fps) over the interface.
    if (renderer_) engine::UiPainter::AttachTo(*renderer_);
}
