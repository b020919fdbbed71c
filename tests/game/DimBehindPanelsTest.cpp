// The settings gear is drawn above the map chooser, the rating window and a lesson's dark panel:
// while one is open it is dimmed with everything else behind the panel, and takes no presses.

#include <gtest/gtest.h>

#include <string>

#include "app/GameSession.h"
#include "app/InterfaceCommands.h"
#include "app/ScenarioRunner.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ui/DimBehindPanels.h"
#include "game/ui/TutorialManager.h"
#include "tests/game/PlaySceneFixture.h"

namespace {

using engine::GameObject;

class DimBehindPanelsTest : public PlaySceneFixture {};

TEST_F(DimBehindPanelsTest, TheGearDimsWhileAPanelCoversIt) {
    struct Case {
        const char* name;
        std::string open, close;
        bool newPlayer = false;
    };
    const Case cases[] = {
        {"rating window", "{\"button\": \"OpenRatePanelButton\"}",
         "{\"button\": \"CloseRateUsButton\"}"},
        {"map chooser",
         "{\"button\": \"PlayButton\"}\n{\"load_map\": 0}\n{\"button\": \"ChangerMapButton\"}",
         "{\"button\": \"CloseChangerMapButton\"}"},
        // The first Play starts a lesson on its dark panel (once the lesson's buttons are
        // copied, a few frames after start-up); ending the lesson takes it away.
        {"lesson", "{\"wait\": 0.2}\n{\"button\": \"PlayButton\"}", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.newPlayer) engine::SettingsStore::Main().DeleteAll();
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

        if (c.newPlayer) {
            ASSERT_NE(TutorialManager::instance(), nullptr);
            TutorialManager::instance()->DisableTutorial();
            Run(runner, "{\"frames\": 1}");
        } else {
            Run(runner, c.close + "\n{\"frames\": 1}");
        }
        EXPECT_FALSE(dim->dimmed());
        EXPECT_EQ(image->color(), bright);
        EXPECT_TRUE(gear->GetComponent<engine::Button>()->IsInteractable());
    }
}

}  // namespace
