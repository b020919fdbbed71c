/*
 * Checks what the game's shell does when it's created, on its first frame and on a map load. The
 * first fixture runs it alone on an engine of its own, so the tests there see just its static
 * data, the stored settings and its callback list. The second fixture starts the real play scene
 * and follows a map load over time: the notification, the clearing away and the building happen
 * inside LoadMap, while measuring, placing the borders and framing the view wait for the next
 * frame. Many of the values are statics, so the tests set or restore them by hand.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/store/SettingsStore.h"
#include "game/maps/MapManager.h"
#include "game/people/HumanControl.h"
#include "game/shell/GameManager.h"
#include "game/skills/TagSkillManager.h"
#include "game/ui/AudioManager.h"
#include "game/ui/CameraManager.h"
#include "game/ui/CameraMove.h"
#include "game/world/GroundLayer.h"
#include "tests/game/MenuSceneFixture.h"
#include "tests/game/WorldTestKit.h"

namespace {

// The shell on its own, in a scene with none of the managers it drives.
class GameManagerTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so the assets and their data folder are already in
    // place when the store is emptied. Each test thus starts without saved settings.
    GameManagerTest() { engine::SettingsStore::Main().DeleteAll(); }
    ~GameManagerTest() override {
        // Both switches are static and would otherwise carry a test's choice into the next one.
        GameManager::SetEffectIsOn(true);
        GameManager::SetFireIsOn(true);
    }
    GameManager* Make() {
        return engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    }
    void Frame() { engine.Frame(1 / 60.0f); }

    world_test::UseWorldAssets assets;  // and its data folder for the settings store
    engine::Engine engine;
};

TEST_F(GameManagerTest, StartUpSetsTheStaticDataWhenCreatedAndTheSettingsOnItsFirstFrame) {
    // Skins loaded by an earlier test would hide a missing load, so they're dropped before the
    // shell is created.
    HumanControl::ClearSkin();
    Make();
    EXPECT_TRUE(HumanControl::skinLoaded());
    EXPECT_EQ(GameManager::spriteBurnColor,
              (engine::Color{0x57 / 255.0f, 0x57 / 255.0f, 0x57 / 255.0f, 1}));
    // Creation alone mustn't touch the store; the flag appears only after the frame that follows.
    EXPECT_FALSE(engine::SettingsStore::Main().HasKey("SetFirstTimePlayGame"));
    Frame();
    EXPECT_EQ(engine::SettingsStore::Main().GetInt("SetFirstTimePlayGame"), 1);
}

TEST_F(GameManagerTest, SwitchesFollowTheStoredSettings) {
    engine::SettingsStore& store = engine::SettingsStore::Main();
    // With this flag at 1 the store looks like that of a later start, and the switches must take
    // the two values stored below. One is on and the other off, so a mix-up of the two would show.
    store.SetInt("SetFirstTimePlayGame", 1);
    store.SetInt("effect_IsOn", 1);
    store.SetInt("fire_IsOn", 0);
    Make();
    Frame();
    EXPECT_TRUE(GameManager::effectIsOn());
    EXPECT_FALSE(GameManager::fireIsOn());
}

TEST_F(GameManagerTest, FrameRateIsSetOncePerProcess) {
    // The guard is static and may already be set by an earlier test. Clearing it, with -1 as the
    // starting rate, makes sure that the 60 comes from this Make.
    GameManager::isTargetFrameRate = false;
    engine::Time::targetFrameRate = -1;
    Make();
    EXPECT_EQ(engine::Time::targetFrameRate, 60);
    // 30 serves as a marker: a second shell that set the rate again would turn it back to 60.
    engine::Time::targetFrameRate = 30;
    Make();  // the play scene started again
    EXPECT_EQ(engine::Time::targetFrameRate, 30);
}

TEST_F(GameManagerTest, AMapLoadWithNoOtherManagerStillNotifiesAndSkipsTheRest) {
    GameManager* gm = Make();
    Frame();
    int raised = 0;
    CallbackList::Token once = 0;
    // The token is declared before the lambda, which captures it by reference, and it gets its
    // value before the first LoadMap. The callback then removes itself while the list is being
    // called, which the list has to survive.
    once = gm->onLoadMapEvent.Add([&] {
        ++raised;
        gm->onLoadMapEvent.Remove(once);
    });
    gm->LoadMap(1);
    Frame();
    gm->LoadMap(2);
    Frame();
    EXPECT_EQ(raised, 1) << "the subscriber left on its first call";
}

// The committed play scene: each step of a map load shows on the manager it belongs to.
class GameManagerSceneTest : public MenuSceneTest {
protected:
    bool BordersShown() {
        MapManager* maps = MapManager::instance();
        return maps->leftBorder->activeSelf() && maps->rightBorder->activeSelf() &&
               maps->topBorder->activeSelf();
    }
    // Not simply the opposite of BordersShown: this wants all three hidden, while the negation
    // would already be true with one of them gone.
    bool BordersHidden() {
        MapManager* maps = MapManager::instance();
        return !maps->leftBorder->activeSelf() && !maps->rightBorder->activeSelf() &&
               !maps->topBorder->activeSelf();
    }
};

TEST_F(GameManagerSceneTest, StartUpBuildsTheSoundTableAndHoldsTheCamera) {
    StartScene();
    ASSERT_NE(AudioManager::instance(), nullptr);
    EXPECT_FALSE(AudioManager::instance()->soundList.empty());
    ASSERT_NE(CameraMove::instance(), nullptr);
    // The camera is held because no map is there yet; the next test shows the first frame after a
    // load letting go of it.
    EXPECT_TRUE(CameraMove::instance()->blockCameraMove);
}

TEST_F(GameManagerSceneTest, AMapIsBuiltAtOnceAndMeasuredPlacedAndFramedOneFrameLater) {
    StartScene();
    GameManager* gm = GameManager::instance();
    MapManager* maps = MapManager::instance();
    TagSkillManager* tags = TagSkillManager::instance();
    ASSERT_TRUE(gm && maps && tags && GroundLayer::instance() && CameraMove::instance());
    // A first map has to stand, fully measured, before the second load; otherwise there would be
    // no old borders or sizes for the callback to see.
    gm->LoadMap(0);
    Frames(1);
    Frames(1);
    // A tab is opened so that the load has something to close: the selection must go from 0 to -1.
    tags->OnButtonChangerTag(0);
    ASSERT_EQ(tags->currenTagSelect, 0);

    // The notification comes first, while the old map still stands.
    bool oldMapStoodWhenNotified = false;
    // The state is read inside the callback, because by the time LoadMap returns the old borders
    // are already hidden.
    gm->onLoadMapEvent.Add([&] { oldMapStoodWhenNotified = maps->maxBlockX > 0 && BordersShown(); });
    gm->LoadMap(4);
    EXPECT_TRUE(oldMapStoodWhenNotified);
    EXPECT_EQ(tags->currenTagSelect, -1) << "the skill tabs closed";
    EXPECT_TRUE(BordersHidden());
    EXPECT_TRUE(maps->LoadFromFile->activeSelf()) << "the new map is built";

    Frames(1);
    // Size, ground blocks, borders and camera are all checked after a single frame, so a step that
    // slipped to a second frame would fail here.
    EXPECT_GT(maps->maxBlockX, maps->minBlocksX);
    EXPECT_FALSE(GroundLayer::instance()->buildingsNearGround.empty());
    EXPECT_TRUE(BordersShown());
    EXPECT_FALSE(CameraMove::instance()->blockCameraMove);
    // The view's left edge on the left border.
    EXPECT_NEAR(CameraMove::instance()->gameObject()->position().x,
                MapManager::leftBorderPos.x + CameraManager::cameraHalfWidth, 0.01f);
}

}  // namespace
