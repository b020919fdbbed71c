/*
 * Loads the play scene by name into an engine, steps it one frame and checks that the managers,
 * the pool holders, the camera and the map container are there. It then loads the same scene a
 * second time and checks that the pool manager is still the same object. Project settings are read
 * before the engine is built, and the layer tables are reset after it is gone.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprites.h"
#include "engine/resources/AssetRoot.h"
#include "engine/resources/Scenes.h"
#include "game/frame/GameConfig.h"
#include "game/frame/PoolManager.h"
#include "game/shell/GameManager.h"
#include "game/world/BurningObjectManager.h"
#include "tests/game/WorldTestKit.h"

namespace {

// The committed play scene, from the build tree under ctest, else from the source tree.
TEST(PlaySceneTest, HoldsTheManagersTheirHoldersTheCameraAndTheMapContainer) {
    world_test::UseWorldAssets scratch;  // and its data folder for the first-run settings
    const char* assets = std::getenv("BORVALE_ASSETS");
    engine::AssetRoot::Set(assets ? assets : "assets");
    engine::Sprites::Reset();
    engine::LoadProjectSettings(ReadProjectSettings());
    {
        // The inner block ends the engine's life before the layer names and the collision matrix
        // are reset below it.
        engine::Engine engine;
        engine::Scenes::Install(engine);
        ASSERT_TRUE(engine.LoadSceneNow(GameConfig::playGameSceneName));
        engine.Frame(1 / 60.0f);

        ASSERT_NE(GameManager::instance(), nullptr);
        ASSERT_NE(BurningObjectManager::instance(), nullptr);
        PoolManager* pools = PoolManager::instance();
        ASSERT_NE(pools, nullptr);
        EXPECT_NE(pools->effectHolder(), nullptr);
        EXPECT_NE(pools->skillObjHolder(), nullptr);
        EXPECT_NE(pools->breakPartHolder(), nullptr);
        engine::Camera* camera = engine::Camera::main();
        ASSERT_NE(camera, nullptr);
        EXPECT_EQ(camera->orthographicSize(), 30);
        // Below the middle, so that the ground line shows above the skill tabs.
        EXPECT_EQ(camera->gameObject()->position(), (engine::Vec3{0, -6, -10}));
        EXPECT_NE(engine::GameObject::Find("mapHolder"), nullptr);

        // The pointer in pools dates from the first load, so the check after this reload compares
        // identity: a fresh manager of the same kind would fail it.
        ASSERT_TRUE(engine.LoadSceneNow(GameConfig::playGameSceneName));
        engine.Frame(1 / 60.0f);
        EXPECT_EQ(PoolManager::instance(), pools) << "the pools outlive the reload";
    }
    engine::Layers::Reset();
    engine::LayerCollisionMatrix::Reset();
}

}  // namespace
