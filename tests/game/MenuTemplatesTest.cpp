/*
 * Builds interface templates from the asset folder and checks them without running the game.
 * Cases() supplies one TemplateCase per template path, and gtest runs the single test body once
 * for each. The body instantiates the template under an inactive canvas while a log capture is
 * listening, then looks up the listed names and checks the pictures its images refer to. A name
 * missing from a template therefore fails here, with the path in the message.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Sprites.h"
#include "engine/resources/AssetRoot.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/frame/HelperFuction.h"
#include "tests/game/WorldTestKit.h"

namespace {

using engine::GameObject;

struct TemplateCase {
    // Owned as a string because the map preview paths are put together at run time; the names
    // below are literals and can stay plain pointers.
    std::string path;
    std::vector<const char*> buttons;  // found by name, each with a Button
    std::vector<const char*> elements;
};

// Each interface template builds without a complaint, holds every element the managers look
// up by name, and shows no picture that the build did not generate.
class MenuTemplatesTest : public ::testing::TestWithParam<TemplateCase> {
protected:
    // The members are constructed before this body runs, so the engine already exists when the
    // asset root is set. With BORVALE_ASSETS unset, the root is the relative folder "assets",
    // which depends on the working directory.
    MenuTemplatesTest() {
        const char* assets = std::getenv("BORVALE_ASSETS");
        engine::AssetRoot::Set(assets ? assets : "assets");
        engine::Sprites::Reset();
    }
    world_test::UseWorldAssets scratch_;
    engine::Engine engine;
};

TEST_P(MenuTemplatesTest, BuildsWithItsNamedElementsAndGeneratedPictures) {
    const TemplateCase& c = GetParam();
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->SetActive(false);  // built, not woken: no manager runs
    // The capture has to exist before Instantiate, since the errors that matter are logged while
    // the template is being built.
    engine::LogCapture log;
    GameObject* root = engine::Instantiate(c.path, canvas);
    // Stops the test here on a null root, because the lookups below start from it.
    ASSERT_NE(root, nullptr) << c.path;
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << c.path;
    for (const char* name : c.buttons) {
        GameObject* found = HelperFuction::FindFirstChildWithName(root, name);
        EXPECT_TRUE(found && found->GetComponent<engine::Button>()) << c.path << ": " << name;
    }
    for (const char* name : c.elements)
        EXPECT_NE(HelperFuction::FindFirstChildWithName(root, name), nullptr)
            << c.path << ": " << name;
    for (auto* image : root->GetComponentsInChildren<engine::Image>(true)) {
        // An image without a sprite is allowed, so it is skipped rather than looked up.
        if (image->sprite().empty()) continue;
        EXPECT_TRUE(engine::Resources::Exists(image->sprite()))
            << c.path << ": " << image->gameObject()->name() << " shows " << image->sprite();
    }
}

std::vector<TemplateCase> Cases() {
    std::vector<TemplateCase> cases = {
        {"UIResources/MenuPanel",
         {"PlayButton", "ExitButton", "OpenRatePanelButton", "CloseRateUsButton", "RateButton",
          "Star1", "Star2", "Star3", "Star4", "Star5", "SettingButton", "CloseSettingButton",
          "SaveSettingButton", "AudioButton", "VideoButton"},
         {"MenuPanel",
          "MapPreviewParent",
          "RateUsPanel",
          "StarGroup",
          "SettingPanel",
          "SavingProcessImage",
          "AudioPanel",
          "VideoPanel",
          "EffectVolumeSlider",
          "ButtonVolumeSlider",
          "UIScaleSlider",
          "EffectVolumeText",
          "ButtonVolumeText",
          "UIScaleText",
          "EffectAudioTitleText",
          "ButtonAudioTitleText",
          "UIScaleTittleText",
          "EffectToggle",
          "FireToggle",
          "EffectLabel",
          "FireLabel",
          "EffectBox",
          "FireBox"}},
        {"UIResources/GameButtons",
         {"ResetMapButton", "ChangerMapButton", "HomeButton", "HideUIButton",
          "CloseChangerMapButton", "MapButton1", "MapButton20"},
         {"LeftGroup", "On", "Off", "ChangerMapPanel", "MapContent", "MapPanel"}},
        {"UIResources/SelectMapButton", {"SelectMapButton"}, {"MapImage"}},
    };
    // Adds Map1 to Map20, each with no buttons and one MapImage, which brings the list to 23
    // cases.
    for (int k = 1; k <= 20; ++k)
        cases.push_back({"UIResources/MapPreview/Map" + std::to_string(k), {}, {"MapImage"}});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Interface, MenuTemplatesTest, ::testing::ValuesIn(Cases()));

}  // namespace
