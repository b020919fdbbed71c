#include "game/shell/GameManager.h"

#include "engine/core/Time.h"
#include "engine/store/SettingsStore.h"
#include "game/frame/SaveManager.h"
#include "game/maps/MapManager.h"
#include "game/people/HumanControl.h"
#include "game/skills/TagSkillManager.h"
#include "game/ui/AudioManager.h"
#include "game/ui/CameraManager.h"
#include "game/ui/CameraMove.h"
#include "game/ui/MenuPanelManager.h"
#include "game/world/DigInGround.h"
#include "game/world/GroundLayer.h"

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

// Every step below reaches its manager through instance() and is skipped when the scene has
// none: the editor's scene and the tests' scenes hold only some of the managers.

void GameManager::InitStaticData() {
    engine::Color::FromHtml("#575757", &spriteBurnColor);
    engine::Color::FromHtml("#5E5E5E", &spriteFewObjectBrockenColor);
    HumanControl::InitSkin();
    // Once per process: reloading the scene leaves the rate alone.
    if (!isTargetFrameRate) {
        isTargetFrameRate = true;
        engine::Time::targetFrameRate = kTargetFrameRate;
    }
}

void GameManager::InitGame() {
    SaveManager::SetFirstTimePlayGame();
    SaveManager::ClampMapSelect(MapManager::MAX_MAP_INDEX);
    // The menu owns the switches once it exists; until it is built they follow the store.
    ReadSwitchesFromSettings();
    if (MenuPanelManager* menu = MenuPanelManager::instance()) {
        menu->InitMenu();
        menu->SetMapPreview();
    }
    if (AudioManager* audio = AudioManager::instance()) audio->InitAudioClip();
    // The camera stays put until a map has been loaded and measured.
    if (CameraMove* camera = CameraMove::instance()) camera->blockCameraMove = true;
    if (savedMapToPlay_ >= 0) {
        int slot = savedMapToPlay_;
        savedMapToPlay_ = -1;
        LoadSavedMap(slot);
    }
}

void GameManager::BeginMapLoad() {
    onLoadMapEvent.Raise();
    if (TagSkillManager* tags = TagSkillManager::instance()) tags->ResetSkill();
    if (DigInGround* ground = DigInGround::instance()) ground->RefreshGround();
    if (MapManager* maps = MapManager::instance()) {
        maps->CheckJsonMapsExited();
        maps->DisableMapBorder();
    }
}

void GameManager::LoadMap(int map_index) {
    BeginMapLoad();
    if (MapManager* maps = MapManager::instance()) maps->LoadMapFromBuiltIn(map_index);
    StartRoutine(LoadMapAfterFrame());
}

void GameManager::LoadSavedMap(int slot) {
    BeginMapLoad();
    if (MapManager* maps = MapManager::instance()) maps->LoadMapFromLocalLow(slot);
    StartRoutine(LoadMapAfterFrame());
}

engine::Routine GameManager::LoadMapAfterFrame() {
    // The new map's blocks run their own first steps in this frame; measure them after that.
    co_await engine::NextFrame();
    MapManager* maps = MapManager::instance();
    if (maps) maps->SetMinMaxBlockPosInCurrenMap();
    if (GroundLayer* ground = GroundLayer::instance(); ground && maps)
        ground->GetBuildingsNearGround(maps->minBlocksX, maps->maxBlockX);
    if (CameraManager* camera = CameraManager::instance()) {
        camera->SaveOriginalCameraPos();
        camera->ResetCamera();
    }
    if (maps) {
        maps->SetMapBorderPosition();
        maps->ActiveMapBorder();
    }
    if (CameraMove* camera = CameraMove::instance()) {
        camera->SetLimitCamera(MapManager::leftBorderPos, MapManager::rightBorderPos);
        camera->blockCameraMove = false;
        camera->SetCameraToLeftEdge();
    }
}
