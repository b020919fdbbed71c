#pragma once

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/ProjectSettings.h"
#include "engine/render/Camera.h"
#include "engine/resources/Scenes.h"
#include "game/frame/GameConfig.h"
#include "game/frame/PoolManager.h"
#include "game/maps/MapManager.h"
#include "game/shell/GameManager.h"
#include "game/skills/SkillManager.h"
#include "game/skills/military/RPGManager.h"
#include "game/skills/military/RpgGun.h"
#include "game/ui/MenuPanelManager.h"
#include "tests/game/ProjectSettingsFile.h"
#include "tests/game/SkillAssets.h"
#include "tests/game/WorldTestKit.h"

namespace skill_test {

// The play scene on the game's assets, no map loaded, camera at its start: the world origin in
// the middle of a 1820 x 1080 screen at 18 pixels a unit.
class RPGRig {
protected:
    static constexpr float kFrame = 1 / 60.0f;

    RPGRig() {
        engine::LoadProjectSettings(ReadProjectSettings());
        engine::Random::Seed(5);
        GameManager::SetEffectIsOn(true);
        engine::Scenes::Install(engine);
        EXPECT_TRUE(engine.LoadSceneNow(GameConfig::playGameSceneName));
        // Until a map places them the borders stand at the origin, in the rockets' way.
        if (MapManager* maps = MapManager::instance()) maps->DisableMapBorder();
        Frames();
        // Playing, as after the menu's play button, with no map in the way.
        if (MenuPanelManager* menu = MenuPanelManager::instance()) menu->HideMenu();
    }
    ~RPGRig() {
        GameManager::SetEffectIsOn(true);
        engine::Layers::Reset();
        engine::LayerCollisionMatrix::Reset();
    }

    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine.Frame(kFrame);
    }
    void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }
    engine::Input& input() { return engine.input(); }

    RPGManager* Choose() {
        SkillManager::ActiveSkill(SkillID::rpg);
        return RPGManager::instance();
    }
    static engine::Vec2 ScreenOf(engine::Vec2 world) {
        return engine::Camera::main()->WorldToScreenPoint({world.x, world.y, 0}).xy();
    }
    // Launchers handed out by the pool.
    static std::vector<RpgGun*> Launchers() {
        std::vector<RpgGun*> out;
        for (RpgGun* g :
             PoolManager::instance()->skillObjHolder()->GetComponentsInChildren<RpgGun>())
            out.push_back(g);
        return out;
    }

    world_test::UseWorldAssets scratch;  // the data folder for the first-run settings
    UseGameAssets assets;
    engine::Engine engine;
};

}  // namespace skill_test
