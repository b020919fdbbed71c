// The in-game interface at every saved interface scale: the skill tabs and the open tab's
// skills stay on the screen and below the ground line of the start view, the skills beside
// the tabs rather than over them.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/GameSession.h"
#include "app/InterfaceCommands.h"
#include "app/ScenarioRunner.h"
#include "app/SettingCommand.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/world/GroundLayer.h"
#include "tests/game/PlaySceneFixture.h"

namespace {

using engine::GameObject;
using engine::UiRect;

// Plays the real scene at several window shapes and interface scales and measures where the skill
// tabs and the military tab's skills end up on the screen. Each combination gets its own session,
// in which a script saves the scale through the settings window, starts play, loads a map and
// opens the tab. The resulting rectangles are then compared with the window's edges, with each
// other and with the ground line projected through the main camera. Screen y grows upward here, so
// max().y is an element's top edge.
class InterfaceScaleLayoutTest : public PlaySceneFixture {};

// What the player sees of an element: the bounds of its shown children.
UiRect ShownBounds(GameObject* parent) {
    UiRect bounds{};
    // The first shown child replaces the empty rectangle instead of being merged with it, since
    // merging would stretch the bounds to the origin. With no shown child the result stays all
    // zero.
    bool first = true;
    for (size_t i = 0; i < parent->childCount(); ++i) {
        GameObject* child = parent->GetChild(i);
        if (!child->activeInHierarchy()) continue;
        UiRect r = engine::RectTransform::Of(*child).WorldRect();
        if (first) {
            bounds = r;
            first = false;
            continue;
        }
        engine::Vec2 lo{std::min(bounds.x, r.x), std::min(bounds.y, r.y)};
        engine::Vec2 hi{std::max(bounds.max().x, r.max().x), std::max(bounds.max().y, r.max().y)};
        // Turns the two corners back into position and size: children spanning x 100 to 150 and
        // 200 to 240 give x 100 and width 140.
        bounds = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }
    return bounds;
}

TEST_F(InterfaceScaleLayoutTest, TabsAndSkillsStayBelowTheGroundAndOnTheScreen) {
    struct Shape {
        int width, height;
    };
    for (Shape shape : {Shape{1820, 1080}, Shape{1280, 720}, Shape{1280, 960}, Shape{2340, 1080}}) {
        // Kept as text because the value is pasted straight into the script's JSON.
        for (const char* scale : {"1", "70.3", "100"}) {
            SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height) +
                         " interface scale " + scale);
            GameSession session(true, shape.width, shape.height);
            ASSERT_TRUE(session.LoadFirstScene("BorvaleScene"));
            ScenarioRunner runner(session.engine());
            RegisterInterfaceCommands();
            RegisterSettingCommand();
            Run(runner, std::string("{\"frames\": 1}\n{\"setting\": {\"ui_Scale\": ") + scale +
                            "}}\n{\"button\": \"SettingButton\"}\n"
                            "{\"button\": \"SaveSettingButton\"}\n{\"wait\": 1.5}\n"
                            "{\"button\": \"PlayButton\"}\n{\"load_map\": 0}\n"
                            "{\"button\": \"CaterogyMilitary\"}\n{\"frames\": 2}");
            // Read after the script has run, so the line reflects the loaded map and the camera's
            // view at that moment.
            const float ground =
                engine::Camera::main()->WorldToScreenPoint({0, GroundLayer::GetGroundYPos(), 0}).y;
            GameObject* tabHolder = GameObject::Find("changerTagHolder");
            GameObject* skills = GameObject::Find("tag_military_skill_bt");
            ASSERT_NE(tabHolder, nullptr);
            ASSERT_NE(skills, nullptr);
            // Shows that the tab click took effect; a hidden panel's rectangle would say nothing
            // about what the player sees.
            ASSERT_TRUE(skills->activeInHierarchy());
            const UiRect tabs = ShownBounds(tabHolder);
            const UiRect panel = engine::RectTransform::Of(*skills).WorldRect();
            for (auto [name, r] : {std::pair{"tabs", tabs}, std::pair{"skills", panel}}) {
                EXPECT_LT(r.max().y, ground) << name;
                EXPECT_GE(r.y, 0) << name;
                EXPECT_GE(r.x, 0) << name;
                EXPECT_LE(r.max().x, static_cast<float>(shape.width)) << name;
            }
            // Touching edges are allowed, overlap is not.
            EXPECT_GE(panel.x, tabs.max().x) << "the skills open beside the tabs";
        }
    }
}

}  // namespace
