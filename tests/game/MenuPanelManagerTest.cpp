/*
 * Drives the menu through its scene the way a player would: tests store settings first, start the
 * scene, press buttons and move controls by object name, then compare what is shown with what is
 * stored. That order matters, since the menu takes its map selection and scale from the store when
 * the scene starts. The cases cover the scale formula, map previews, the tutorial, rating stars
 * and the settings panel, where some changes act at once and others wait for a save.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/frame/SaveManager.h"
#include "game/maps/MapManager.h"
#include "game/ui/TutorialManager.h"
#include "game/ui/UIManager.h"
#include "tests/game/MenuSceneFixture.h"

namespace {

using engine::GameObject;

struct ScaleCase {
    float value, factor;
};

// Needs no scene, because ScaleFactor is called as a static function.
class MenuScaleFactorTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(MenuScaleFactorTest, MapsTheScaleValueOntoPointSixToOnePointFour) {
    EXPECT_NEAR(MenuPanelManager::ScaleFactor(GetParam().value), GetParam().factor, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Values, MenuScaleFactorTest,
                         ::testing::Values(ScaleCase{1, 0.6f}, ScaleCase{70.3f, 1.16f},
                                           ScaleCase{100, 1.4f}));

// Null when the object is not found or lacks the component. Most callers dereference the result
// directly, so the panel holding the control has to be opened first.
template <class T>
T* Control(GameObject* object) {
    return object ? object->GetComponent<T>() : nullptr;
}

TEST_F(MenuSceneTest, StartOpensOnTheMenuAtTheStoredScaleWithoutLoadingAMap) {
    StartScene();
    EXPECT_TRUE(menu().menuShown());
    EXPECT_EQ(MapManager::instance()->LoadFromFile->childCount(), 0u) << "no map before Play";
    GameObject* previews = Object("MapPreviewParent");
    ASSERT_EQ(previews->childCount(), 1u);
    EXPECT_EQ(previews->GetChild(0)->name(), "Map1");
    EXPECT_NEAR(ScaleOf("PlayButton"), 1.16f, 1e-5) << "the menu follows the stored 70.3";
    EXPECT_EQ(ScaleOf("ResetMapButton"), 1) << "the in-game buttons keep their scene size";
}

TEST_F(MenuSceneTest, PlayLoadsTheSelectedMapHidesTheMenuAndMarksTheBombTutorial) {
    // Has to be stored before StartScene, so that the menu starts with this map selected.
    store().SetInt(SaveManager::map_Select, 4);
    StartScene();
    Press("PlayButton");
    Frames(1);
    EXPECT_FALSE(menu().menuShown());
    EXPECT_GT(MapManager::instance()->LoadFromFile->childCount(), 0u);
    EXPECT_EQ(store().GetInt("GBU57Tutorial"), 1);
}

// The start tutorial comes first and under the menu; its bomb lesson runs on the first Play
// of the installation only, and once six lessons have started no panel is made at all.
TEST_F(MenuSceneTest, AnUnfinishedTutorialIsBuiltUnderTheMenuAndStartsOnTheFirstPlay) {
    StartScene();
    TutorialManager* tutorial = TutorialManager::instance();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(tutorial->gameObject()->parent(), UIManager::instance()->gameObject());
    GameObject* menuRoot = menu().gameObject();
    // Later siblings are drawn over earlier ones, so the menu has to be the last child of its
    // parent.
    EXPECT_EQ(menuRoot->GetSiblingIndex(), static_cast<int>(menuRoot->parent()->childCount()) - 1)
        << "the menu is drawn over the tutorial";
    Press("PlayButton");
    Frames(10);
    EXPECT_EQ(tutorial->shownTutorial(), "GBU57Tutorial");
    EXPECT_TRUE(tutorial->darkPanel()->activeInHierarchy());
}

TEST_F(MenuSceneTest, AfterSixLessonsNoTutorialPanelIsMade) {
    store().SetInt(TutorialManager::kTutorialCompleteKey, 6);
    StartScene();
    EXPECT_EQ(TutorialManager::instance(), nullptr);
    Press("PlayButton");
    EXPECT_EQ(store().GetInt("GBU57Tutorial"), 1) << "the key is stored with no lesson to run";
}

struct PreviewCase {
    int mapSelect;
    const char* preview;
};

class MenuPreviewTest : public MenuSceneTest, public ::testing::WithParamInterface<PreviewCase> {};

// The stored selection counts from 0 and the preview names from 1, so 2 shows Map3. Out-of-range
// values go to the nearest end: 57 shows Map20 and -3 shows Map1.
TEST_P(MenuPreviewTest, ShowsTheSelectedMapClampedToThePreviewsThatExist) {
    store().SetInt(SaveManager::map_Select, GetParam().mapSelect);
    StartScene();
    GameObject* previews = Object("MapPreviewParent");
    ASSERT_EQ(previews->childCount(), 1u);
    EXPECT_EQ(previews->GetChild(0)->name(), GetParam().preview);
}

INSTANTIATE_TEST_SUITE_P(MapSelect, MenuPreviewTest,
                         ::testing::Values(PreviewCase{0, "Map1"}, PreviewCase{2, "Map3"},
                                           PreviewCase{19, "Map20"}, PreviewCase{57, "Map20"},
                                           PreviewCase{-3, "Map1"}));

TEST_F(MenuSceneTest, StarPressedShowsThatManyFilledStars) {
    StartScene();
    Press("OpenRatePanelButton");
    ASSERT_TRUE(Object("RateUsPanel"));
    // Going from 3 down to 1 and then up to 5 shows that a press also empties stars filled by an
    // earlier one.
    for (auto [pressed, filled] :
         {std::pair{"Star3", 3}, std::pair{"Star1", 1}, std::pair{"Star5", 5}}) {
        Press(pressed);
        GameObject* stars = Object("StarGroup");
        // The first child of each star is its filled image. After Star3 it is active for i = 0, 1
        // and 2 and inactive for 3 and 4.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(stars->GetChild(i)->GetChild(0)->activeSelf(), i < filled)
                << pressed << ", star " << i + 1;
    }
    Press("RateButton");
    EXPECT_EQ(Object("RateUsPanel"), nullptr) << "rating closes the panel";
}

TEST_F(MenuSceneTest, ScaleSliderScalesTheMenuAtOnceAndTheGameButtonsOnlyOnSave) {
    StartScene();
    auto* grid = Control<engine::GridLayoutGroup>(Object("LeftGroup"));
    ASSERT_NE(grid, nullptr);
    // Taken before any change, as the reference for both checks below: the cell size is unchanged
    // while the slider moves and 1.4 times as large after saving.
    engine::Vec2 cell = grid->cellSize();
    Press("SettingButton");
    Press("VideoButton");
    // The slider runs on a hundredth of the stored scale, so 1 means 100 and a factor of 1.4.
    Control<engine::Slider>(Object("UIScaleSlider"))->SetValue(1);
    EXPECT_NEAR(ScaleOf("PlayButton"), 1.4f, 1e-5);
    EXPECT_NEAR(ScaleOf("FireBox"), 1.4f, 1e-5);
    EXPECT_EQ(Control<engine::Text>(Object("UIScaleText"))->text(), "100");
    EXPECT_EQ(ScaleOf("ResetMapButton"), 1);
    EXPECT_EQ(grid->cellSize(), cell);

    Press("SaveSettingButton");
    EXPECT_NEAR(ScaleOf("ResetMapButton"), 1.4f, 1e-5);
    EXPECT_NEAR(grid->cellSize().x, cell.x * 1.4f, 1e-3);
    EXPECT_FLOAT_EQ(store().GetFloat(SaveManager::ui_Scale), 100);
    EXPECT_TRUE(Object("SavingProcessImage"));
    // Closing is delayed, so the test steps frames until the panel can no longer be found, and
    // only then expects the saving image to be gone.
    EXPECT_TRUE(FramesUntil([&] { return !Object("SettingPanel"); }, 3))
        << "the panel closes a second after saving";
    EXPECT_FALSE(Object("SavingProcessImage"));
}

TEST_F(MenuSceneTest, ClosingWithoutSavingPutsTheScaleBack) {
    StartScene();
    Press("SettingButton");
    Press("VideoButton");
    // 0.01 on the slider is a scale value of 1, the low end of the range, hence the factor 0.6.
    Control<engine::Slider>(Object("UIScaleSlider"))->SetValue(0.01f);
    EXPECT_NEAR(ScaleOf("PlayButton"), 0.6f, 1e-5);
    Press("CloseSettingButton");
    EXPECT_NEAR(ScaleOf("PlayButton"), 1.16f, 1e-5);
    EXPECT_FLOAT_EQ(store().GetFloat(SaveManager::ui_Scale), 70.3f);
}

TEST_F(MenuSceneTest, SwitchesActAtOnceAndAnUnsavedChangeLastsUntilThePanelReopens) {
    StartScene();
    Press("SettingButton");
    Press("VideoButton");
    Control<engine::Toggle>(Object("EffectToggle"))->SetIsOn(false);
    Control<engine::Toggle>(Object("FireToggle"))->SetIsOn(false);
    EXPECT_FALSE(GameManager::effectIsOn());
    EXPECT_FALSE(GameManager::fireIsOn());
    Press("CloseSettingButton");
    EXPECT_FALSE(GameManager::effectIsOn()) << "closing keeps the unsaved switch";
    // The live switch and the stored one differ at this point, which is what lets the reopening
    // below show which of them is read.
    EXPECT_EQ(store().GetInt(SaveManager::effect_IsOn), 1);

    Press("SettingButton");
    EXPECT_TRUE(GameManager::effectIsOn()) << "reopening reads the stored switches";
    EXPECT_TRUE(GameManager::fireIsOn());
    EXPECT_TRUE(Control<engine::Toggle>(Object("EffectToggle"))->isOn());

    // Only fire is changed after the reopening, so the save writes 0 for fire and leaves effects
    // at the 1 just read back.
    Control<engine::Toggle>(Object("FireToggle"))->SetIsOn(false);
    Press("SaveSettingButton");
    EXPECT_EQ(store().GetInt(SaveManager::fire_IsOn), 0);
    EXPECT_EQ(store().GetInt(SaveManager::effect_IsOn), 1);
}

TEST_F(MenuSceneTest, UnsavedVolumesAreNotStoredButStayOnTheSliders) {
    StartScene();
    int audioSaves = 0;
    // The action is static and outlives the test, while the lambda holds a reference to the local
    // counter. The token must therefore be removed before the test returns.
    auto token = MenuPanelManager::onSaveSettingAudioAction.Add([&] { ++audioSaves; });
    Press("SettingButton");
    // This pointer is used again after the panel is closed and reopened, so the test relies on the
    // slider object surviving that.
    auto* effect = Control<engine::Slider>(Object("EffectVolumeSlider"));
    effect->SetValue(0.257f);
    EXPECT_NEAR(menu().EffectVolumeValue, 25.7f, 1e-4);
    // The label drops the fraction instead of rounding: 25.7 is shown as 25, though the full 25.7
    // is what gets saved.
    EXPECT_EQ(Control<engine::Text>(Object("EffectVolumeText"))->text(), "25");
    Press("CloseSettingButton");
    EXPECT_FLOAT_EQ(store().GetFloat(SaveManager::effect_Volume), 60);
    EXPECT_EQ(audioSaves, 0);

    Press("SettingButton");
    EXPECT_FLOAT_EQ(effect->value(), 0.257f) << "reopening does not reload the volumes";
    Press("SaveSettingButton");
    EXPECT_NEAR(store().GetFloat(SaveManager::effect_Volume), 25.7f, 1e-4);
    // Saving writes the button volume too, and it keeps its stored 60 because its slider was not
    // moved.
    EXPECT_FLOAT_EQ(store().GetFloat(SaveManager::button_Volume), 60);
    EXPECT_EQ(audioSaves, 1);
    MenuPanelManager::onSaveSettingAudioAction.Remove(token);
}

}  // namespace
