/*
 * Checks the in-game interface at two levels. The hide button and the cut-out clamp run on small
 * canvases built by hand with an engine of their own, while the map chooser, the ad requests and
 * the back key run in the full menu scene, driven by pressing named buttons and stepping frames.
 * What a press did is read back from the stored settings, from which objects are present and from
 * the manager singletons. Those have to be fetched afresh once a return home has loaded the scene
 * again.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/frame/HelperFuction.h"
#include "game/frame/SaveManager.h"
#include "game/maps/MapManager.h"
#include "game/ui/ClampUIFollowBunnyEar.h"
#include "game/ui/UIManager.h"
#include "tests/game/MenuSceneFixture.h"

namespace {

using engine::GameObject;

constexpr const char* kHidden[] = {"SettingButton", "ResetMapButton",   "ChangerMapButton",
                                   "HomeButton",    "changerTagHolder", "UIForSkills",
                                   "tagSkillHolder"};

// An interface with the seven elements the hide button puts away, spread between the in-game
// interface and the menu beside it, and two it must leave alone.
TEST(UIManagerHideTest, HideButtonRestoresExactlyTheSevenElements) {
    engine::Engine engine;
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    GameObject* inGame = GameObject::Create("InGame", canvas);
    GameObject* menu = GameObject::Create("Menu", canvas);
    for (const char* name : kHidden)
        GameObject::Create(name, std::string(name) == "SettingButton" ? menu : inGame);
    GameObject* stranger = GameObject::Create("LeftGroup", inGame);
    GameObject* hiddenStranger = GameObject::Create("MapPanel", inGame);
    // Already hidden before the first press, so a second press that showed every child instead of
    // the ones it had put away would be caught at the end.
    hiddenStranger->SetActive(false);
    GameObject* hide = GameObject::Create("HideUIButton", inGame);
    hide->AddComponent<engine::Image>();
    auto* button = hide->AddComponent<engine::Button>();
    GameObject* on = GameObject::Create("On", hide);
    GameObject* off = GameObject::Create("Off", hide);
    off->SetActive(false);
    // Nothing in the test connects the button to the manager, so the manager has to find
    // HideUIButton and its On and Off children itself. It is added last, when all of them exist.
    UIManager* ui = inGame->AddComponent<UIManager>();
    ASSERT_EQ(UIManager::instance(), ui);

    button->Invoke();
    EXPECT_TRUE(ui->interfaceHidden());
    EXPECT_FALSE(on->activeSelf());
    EXPECT_TRUE(off->activeSelf());
    // Find passes over inactive objects, so null here means put away, not destroyed; the same
    // names are found again after the second press.
    for (const char* name : kHidden) EXPECT_EQ(GameObject::Find(name), nullptr) << name;
    EXPECT_TRUE(stranger->activeSelf());
    EXPECT_TRUE(hide->activeSelf());

    button->Invoke();
    EXPECT_FALSE(ui->interfaceHidden());
    EXPECT_TRUE(on->activeSelf());
    EXPECT_FALSE(off->activeSelf());
    for (const char* name : kHidden) EXPECT_NE(GameObject::Find(name), nullptr) << name;
    EXPECT_TRUE(stranger->activeSelf());
    EXPECT_FALSE(hiddenStranger->activeSelf()) << "only the seven are shown again";
}

TEST_F(MenuSceneTest, MapChooserStoresAndLoadsTheMapAndClosesItself) {
    StartScene();
    Press("PlayButton");
    Press("ChangerMapButton");
    ASSERT_TRUE(Object("ChangerMapPanel"));
    Press("MapButton3");
    Frames(1);
    // The chooser's buttons count from 1 and the stored map from 0, so MapButton3 stores 2. The
    // preview checked after going home is named from 1 again: Map3.
    EXPECT_EQ(store().GetInt(SaveManager::map_Select), 2);
    EXPECT_FALSE(Object("ChangerMapPanel"));
    EXPECT_GT(MapManager::instance()->LoadFromFile->childCount(), 0u);

    Press("HomeButton");
    Frames(1);
    // Going home loads the scene again, so the instance is read anew and checked before use.
    ASSERT_NE(MenuPanelManager::instance(), nullptr);
    EXPECT_TRUE(MenuPanelManager::instance()->menuShown()) << "home is the menu again";
    EXPECT_EQ(Object("MapPreviewParent")->GetChild(0)->name(), "Map3");
}

TEST_F(MenuSceneTest, ResetAndTheChooserAskForAnAdAndTheBuiltMapPanelOpensItsMaps) {
    int ads = 0;
    // The hook is shared by the whole process and captures a local by reference, so it must be
    // replaced before this test returns.
    UIManager::hooks().requestInterstitial = [&] { ++ads; };
    StartScene();
    Press("PlayButton");
    Press("ResetMapButton");
    Press("ChangerMapButton");
    Press("MapButton2");
    // Pins the total for the three presses, reset, opening the chooser and picking a map, not
    // which of them asked. As an EXPECT it lets the test go on after a mismatch, so the hook below
    // is still put back.
    EXPECT_EQ(ads, 2);
    UIManager::hooks().requestInterstitial = AdsMgr::RequestInterstitialAtBreak;

    MapManager::instance()->CheckJsonMapsExited();
    UIManager::instance()->InitMapPanel();
    GameObject* panel =
        HelperFuction::FindFirstChildWithName(UIManager::instance()->gameObject(), "MapPanel");
    // Has to be an ASSERT, since child 6 is used right after.
    ASSERT_EQ(panel->childCount(), 20u);
    GameObject* picture = HelperFuction::FindFirstChildWithName(panel->GetChild(6), "MapImage");
    EXPECT_EQ(picture->GetComponent<engine::Image>()->sprite(), "MapImage/Map6");
    panel->GetChild(6)->GetComponent<engine::Button>()->Invoke();
    // Here the child index, the picture's number and the stored map are all the same 6, unlike the
    // chooser's buttons, which are one ahead of the stored value.
    EXPECT_EQ(store().GetInt(SaveManager::map_Select), 6);
}

TEST_F(MenuSceneTest, TheBackKeyGoesHomeWhilePlayingOnly) {
    StartScene();
    engine.input().InjectKey(SDL_SCANCODE_ESCAPE, true);
    Frames(2);
    // Released before play starts, so that the injection further down is a new press and not a key
    // still held.
    engine.input().InjectKey(SDL_SCANCODE_ESCAPE, false);
    EXPECT_TRUE(menu().menuShown());
    EXPECT_EQ(store().GetInt("GBU57Tutorial"), 0) << "the menu stays, nothing was played";

    Press("PlayButton");
    ASSERT_FALSE(menu().menuShown());
    engine.input().InjectKey(SDL_SCANCODE_ESCAPE, true);
    Frames(2);
    // The menu manager from before the key press belonged to the scene that was replaced, so the
    // new one is looked up.
    ASSERT_NE(MenuPanelManager::instance(), nullptr);
    EXPECT_TRUE(MenuPanelManager::instance()->menuShown()) << "the scene was loaded again";
}

struct ClampCase {
    const char* what;
    int width, height;
    engine::UiRect safe;
    // The right offset is negative because it moves the bar's right edge inwards from the canvas
    // edge. Pixels become units by 1080 / height: 60 px on a screen 960 high is 60 * 1.125 = 67.5.
    float left, right;  // expected offsets, canvas units
};

class ClampUIFollowBunnyEarTest : public ::testing::TestWithParam<ClampCase> {};

// Both offsets in canvas units of a canvas 1080 high: a 4:3 screen's canvas is 1440 wide, so a
// 60 px cut-out on a 1280 px screen is 67.5 units on either side.
TEST_P(ClampUIFollowBunnyEarTest, KeepsTheBarOutOfTheCutOuts) {
    const ClampCase& c = GetParam();
    engine::Engine engine;
    engine::UiSystem& ui = engine::UiSystem::Get();
    ui.SetScreenSize(c.width, c.height);
    ui.SetSafeArea(c.safe);
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    // Laid out once with the new screen size before the bar is added, so the canvas is already
    // measured when the clamp runs.
    ui.Layout();
    GameObject* bar = GameObject::Create("TopBar", canvas);
    auto& rect = engine::RectTransform::Of(*bar);
    // Anchored to all four canvas edges, the bar has offsets that are its distances from those
    // edges, so they can be compared directly with the expected margins.
    rect.SetAnchors({0, 0}, {1, 1});
    bar->AddComponent<ClampUIFollowBunnyEar>();
    engine.Frame(1 / 60.0f);
    EXPECT_NEAR(rect.offsetMin().x, c.left, 1e-3) << c.what;
    EXPECT_NEAR(rect.offsetMax().x, c.right, 1e-3) << c.what;
    EXPECT_EQ(rect.offsetMin().y, 0) << c.what;
    EXPECT_EQ(rect.offsetMax().y, 0) << c.what;
    // The UiSystem is reached through a shared accessor, so the safe area is cleared to keep this
    // case's cut-out from the next test.
    ui.SetSafeArea(std::nullopt);
}

// The first and last screens are 1080 high, where a pixel equals a canvas unit; the 4:3 one is the
// case that shows a missing conversion.
INSTANTIATE_TEST_SUITE_P(
    Screens, ClampUIFollowBunnyEarTest,
    ::testing::Values(ClampCase{"no cut-out", 1820, 1080, {0, 0, 1820, 1080}, 0, 0},
                      ClampCase{"both sides, 4:3", 1280, 960, {60, 0, 1160, 960}, 67.5f, -67.5f},
                      ClampCase{"left, 2:1", 2160, 1080, {100, 0, 1960, 1080}, 100, -100}));

}  // namespace
