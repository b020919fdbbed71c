#include "game/shell/GameManager.h"

#include "engine/core/Time.h"
#include "engine/store/SettingsStore.h"
#include "game/frame/GameHooks.h"
#include "game/frame/SaveManager.h"
#include "game/maps/MapManager.h"

ENGINE_REGISTER_COMPONENT(GameManager, "GameManager")

namespace {
constexpr int kTargetFrameRate = 60;
}

void GameManager::ReadSwitchesFromSettings() {
    const engine::SettingsStore& store = engine::SettingsStore::Main();
    SetEffectIsOn(store.GetInt(SaveManager::effect_IsOn) == 1);
    SetFireIsOn(store.GetInt(SaveManager::fire_IsOn) == 1);
}

void GameManager::Awake() {
    BaseSingleton::Awake();
    InitStaticData();
}

void GameManager::Start() {
    BaseSingleton::Start();
    InitGame();
}

void GameManager::InitStaticData() {
    engine::Color::FromHtml("#575757", &spriteBurnColor);
    engine::Color::FromHtml("#5E5E5E", &spriteFewObjectBrockenColor);
    GameHooks::Run(GameHooks::Get().initSkin);
    // Once per process: reloading the scene leaves the rate alone.
    if (!isTargetFrameRate) {
        isTargetFrameRate = true;
        engine::Time::targetFrameRate = kTargetFrameRate;
    }
}

void GameManager::InitGame() {
    GameHooks& hooks = GameHooks::Get();
    SaveManager::SetFirstTimePlayGame();
    SaveManager::ClampMapSelect(MapManager::MAX_MAP_INDEX);
    // The menu owns the switches once it exists; until it is built they follow the store.
    ReadSwitchesFromSettings();
    GameHooks::Run(hooks.initMenu);
    GameHooks::Run(hooks.setMapPreview);
    GameHooks::Run(hooks.initAudioClip);
    // The camera stays put until a map has been loaded and measured.
    if (hooks.setBlockCameraMove) hooks.setBlockCameraMove(true);
    if (savedMapToPlay_ >= 0) {
        int slot = savedMapToPlay_;
        savedMapToPlay_ = -1;
        LoadSavedMap(slot);
    }
}

void GameManager::BeginMapLoad() {
    GameHooks& hooks = GameHooks::Get();
    onLoadMapEvent.Raise();
    GameHooks::Run(hooks.resetSkill);
    GameHooks::Run(hooks.refreshGround);
    GameHooks::Run(hooks.checkJsonMapsExited);
    GameHooks::Run(hooks.disableMapBorder);
}

void GameManager::LoadMap(int map_index) {
    BeginMapLoad();
    if (GameHooks& hooks = GameHooks::Get(); hooks.loadMapFromBuiltIn)
        hooks.loadMapFromBuiltIn(map_index);
    StartRoutine(LoadMapAfterFrame());
}

void GameManager::LoadSavedMap(int slot) {
    BeginMapLoad();
    if (GameHooks& hooks = GameHooks::Get(); hooks.loadMapFromLocalLow)
        hooks.loadMapFromLocalLow(slot);
    StartRoutine(LoadMapAfterFrame());
}

engine::Routine GameManager::LoadMapAfterFrame() {
    // The new map's blocks run their own first steps in this frame; measure them after that.
    co_await engine::NextFrame();
    GameHooks& hooks = GameHooks::Get();
    GameHooks::Run(hooks.setMinMaxBlockPosInCurrenMap);
    GameHooks::Run(hooks.getBuildingsNearGround);
    GameHooks::Run(hooks.saveOriginalCameraPos);
    GameHooks::Run(hooks.resetCamera);
    GameHooks::Run(hooks.setMapBorderPosition);
    GameHooks::Run(hooks.activeMapBorder);
    GameHooks::Run(hooks.setLimitCamera);
    if (hooks.setBlockCameraMove) hooks.setBlockCameraMove(false);
    GameHooks::Run(hooks.setCameraToLeftEdge);
}
