/*
 * Drives the interface through the engine's own Input instead of the fixture's scripted pointers.
 * Each test injects pointer, touch, text or key events and then runs engine.Frame, which is when
 * the interface takes them in. Results are read from the click counter, the field or the ui object
 * after that frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestFixture.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

using namespace engine;
using engine::testing::UiTest;

namespace {

// The interface fed by the engine's own input, as the game and the scenario scripts drive it.
class UiInputTest : public UiTest {
protected:
    void SetUp() override {
        // Detaches the fixture's input source, so the interface reads what is injected into
        // engine.input().
        ui.SetInputSource(nullptr);
        button = Control<Button>("PlayButton", nullptr,
                                 {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 100}});
        // The counter is a member and not a local, so it lasts as long as the fixture that holds
        // the listener.
        button->onClick().AddListener([this] { ++clicks; });
    }
    Input& in() { return engine.input(); }
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(UiInputTest, InjectedPointerClicksAndIsOverTheInterface) {
    in().InjectPointerDown(150, 150);
    engine.Frame(1 / 60.0f);
    EXPECT_TRUE(ui.IsPointerOverUI());
    EXPECT_EQ(clicks, 0);
    in().InjectPointerUp(150, 150);
    engine.Frame(1 / 60.0f);
    EXPECT_EQ(clicks, 1);

    // Down and up between two frames: still a tap.
    in().InjectPointerDown(160, 150);
    in().InjectPointerUp(160, 150);
    engine.Frame(1 / 60.0f);
    EXPECT_EQ(clicks, 2);

    in().InjectPointerMove(900, 900);
    engine.Frame(1 / 60.0f);
    EXPECT_FALSE(ui.IsPointerOverUI());
}

TEST_F(UiInputTest, TouchesAreSeparatePointers) {
    // Touch 0 is outside the button and stays down throughout; touch 1 must be judged and clicked
    // without regard to it.
    in().InjectTouch(0, 900, 900, TouchPhase::Began);
    in().InjectTouch(1, 150, 150, TouchPhase::Began);
    engine.Frame(1 / 60.0f);
    EXPECT_FALSE(ui.IsPointerOverUI(0));
    EXPECT_TRUE(ui.IsPointerOverUI(1));
    in().InjectTouch(1, 150, 150, TouchPhase::Ended);
    engine.Frame(1 / 60.0f);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiInputTest, TypedTextAndKeysReachTheFocusedField) {
    auto* field = Control<InputField>("RotationInput", nullptr,
                                      {{0, 0}, {0, 0}, {0, 0}, {400, 100}, {200, 60}});
    std::vector<std::string> ends;
    field->onEndEdit().AddListener([&](const std::string& s) { ends.push_back(s); });
    in().InjectPointerDown(450, 120);
    in().InjectPointerUp(450, 120);
    engine.Frame(1 / 60.0f);
    // The tap at (450, 120) must have given the field focus, or the typed text below has nowhere
    // to go.
    ASSERT_TRUE(field->isFocused());
    in().InjectText("90");
    engine.Frame(1 / 60.0f);
    in().InjectKey(SDL_SCANCODE_BACKSPACE, true);
    engine.Frame(1 / 60.0f);
    EXPECT_EQ(field->text(), "9");
    // Return ends the edit, which hands the final text to the listener once.
    in().InjectKey(SDL_SCANCODE_RETURN, true);
    engine.Frame(1 / 60.0f);
    EXPECT_EQ(ends, std::vector<std::string>{"9"});
    // The listener refers to the local vector, which dies before the fixture does, so it is
    // removed before a later end of editing could reach it.
    field->onEndEdit().RemoveAllListeners();
}

TEST_F(UiInputTest, ScreenSizeIsTheInputs) {
    in().SetScreenSize(2400, 1080);
    engine.Frame(1 / 60.0f);
    EXPECT_EQ(ui.screenWidth(), 2400);
    EXPECT_NEAR(canvas->size().x, 2400, 1e-3f);
    // No safe area has been set, so it is the whole screen.
    EXPECT_EQ(ui.safeArea(), (UiRect{0, 0, 2400, 1080}));
}

}  // namespace
