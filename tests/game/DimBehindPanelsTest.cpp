// The settings gear is drawn above the map chooser and the rating window: while either is open
// it is dimmed with everything else behind the panel, and takes no presses.

#include <gtest/gtest.h>

#include <string>

#include "app/GameSession.h"
#include "app/InterfaceCommands.h"
#include "app/ScenarioRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ui/DimBehindPanels.h"
#include "tests/game/PlaySceneFixture.h"

namespace {

using engine::GameObject;

class DimBehindPanelsTest : public PlaySceneFixture {};

TEST_F(DimBehindPanelsTest, TheGearDimsWhileTheChooserOrTheRatingWindowIsOpen) {
    struct Case {
        const char* name;
        std::string open, close;
    };
    for (const Case& c : {Case{"rating window", "{\"button\": \"OpenRatePanelButton\"}",
                               "{\"button\": \"CloseRateUsButton\"}"},
                          Case{"map chooser",
                               "{\"button\": \"PlayButton\"}\n{\"load_map\": 0}\n"
                               "{\"button\": \"ChangerMapButton\"}",
                               "{\"button\": \"CloseChangerMapButton\"}"}}) {
        SCOPED_TRACE(c.name);
        GameSession session(true);
        ASSERT_TRUE(session.LoadFirstScene("BorvaleScene"));
        ScenarioRunner runner(session.engine());
        RegisterInterfaceCommands();
        Run(runner, "{\"frames\": 1}");
        GameObject* gear = GameObject::Find("SettingButton");
        ASSERT_NE(gear, nullptr);
        auto* dim = gear->GetComponent<DimBehindPanels>();
        ASSERT_NE(dim, nullptr);
        auto* image = gear->GetComponent<engine::Image>();
        const engine::Color bright = image->color();

        Run(runner, c.open + "\n{\"frames\": 1}");
        EXPECT_TRUE(dim->dimmed());
        EXPECT_LT(image->color().r + image->color().g + image->color().b,
                  0.5f * (bright.r + bright.g + bright.b));
        EXPECT_FALSE(gear->GetComponent<engine::Button>()->IsInteractable());

        Run(runner, c.close + "\n{\"frames\": 1}");
        EXPECT_FALSE(dim->dimmed());
        EXPECT_EQ(image->color(), bright);
        EXPECT_TRUE(gear->GetComponent<engine::Button>()->IsInteractable());
    }
}

}  // namespace
