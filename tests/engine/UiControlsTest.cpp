/*
 * Drives toggles, sliders and input fields through simulated pointer and keyboard input and checks
 * their state, their visuals and the events they send. Each fixture builds its control on the
 * shared UiTest base and adds listeners that append to vectors, so a test can compare the whole
 * sequence of notifications. Tap, Press, MoveTo and Release act as the pointer, while typed text,
 * backspaces and submit are put into the shared input and take effect on the next Frame.
 * Coordinates count from the bottom-left, and most controls stand at (100, 100).
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

using namespace engine;
using engine::testing::Placement;
using engine::testing::UiTest;

namespace {

// Anchors on the parent's two opposite corners with no extra size: the element fills its parent
// and follows its size.
const Placement kStretch{{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}};

class UiToggleTest : public UiTest {
protected:
    void SetUp() override {
        // Covers x 100 to 196 and y 100 to 152, so the taps at (140, 120) land on it.
        toggle = Control<Toggle>("EffectToggle", nullptr,
                                 {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {96, 52}});
        on = Element("On", toggle->gameObject(), kStretch)->AddComponent<Image>();
        off = Element("Off", toggle->gameObject(), kStretch)->AddComponent<Image>();
        toggle->SetGraphic(on);
        toggle->SetOffGraphic(off);
        toggle->onValueChanged().AddListener([this](bool v) { events.push_back(v); });
    }
    Toggle* toggle = nullptr;
    Image* on = nullptr;
    Image* off = nullptr;
    std::vector<bool> events;
};

TEST_F(UiToggleTest, ClickFlipsAndNotifiesTheNewState) {
    // The tests rely on a new toggle being on; the first tap therefore turns it off.
    ASSERT_TRUE(toggle->isOn());
    Tap({140, 120});
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(events, std::vector<bool>{false});
    EXPECT_FALSE(on->enabled());
    EXPECT_TRUE(off->enabled());
    Tap({140, 120});
    EXPECT_EQ(events, (std::vector<bool>{false, true}));
}

TEST_F(UiToggleTest, SettingInCodeNotifiesOnlyChangesAndOnlyWhenAsked) {
    toggle->SetIsOn(true);  // unchanged
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(toggle->isOn());
    // The silent setter skips the listeners but still has to switch the graphics.
    EXPECT_FALSE(on->enabled());
    toggle->SetIsOn(true);
    EXPECT_EQ(events, std::vector<bool>{true});
    toggle->SetInteractable(false);
    // A control that is not interactable ignores the pointer, so the value set just above stays.
    Tap({140, 120});
    EXPECT_TRUE(toggle->isOn());
}

class UiSliderTest : public UiTest {
protected:
    // A track with a fill and a knob, bottom-left at (100, 100).
    Slider* MakeSlider(Vec2 size) {
        auto* s =
            Control<Slider>("UIScaleSlider", nullptr, {{0, 0}, {0, 0}, {0, 0}, {100, 100}, size});
        GameObject* fill = Element("Fill", s->gameObject(), kStretch);
        fill->AddComponent<Image>();
        GameObject* area = Element("Handle Slide Area", s->gameObject(), kStretch);
        // Both x anchors start at 0 and the slider moves them with its value. The knob is 40 wide
        // and as tall as the slide area.
        GameObject* knob = Element("Handle", area, {{0, 0}, {0, 1}, {0.5f, 0.5f}, {}, {40, 0}});
        knob->AddComponent<Image>();
        s->SetFillRect(&RectTransform::Of(*fill));
        s->SetHandleRect(&RectTransform::Of(*knob));
        s->onValueChanged().AddListener([this](float v) { events.push_back(v); });
        return s;
    }
    std::vector<float> events;
};

TEST_F(UiSliderTest, ValuesAreClampedRoundedAndNotifiedOnChange) {
    Slider* s = MakeSlider({400, 40});
    // The range is 0 to 1 until SetRange is called, so 2 is clamped to 1.
    s->SetValue(2);
    EXPECT_EQ(s->value(), 1);
    s->SetValue(1);
    EXPECT_EQ(events, std::vector<float>{1}) << "no event when nothing changed";

    s->SetValueWithoutNotify(0.5f);
    EXPECT_EQ(events.size(), 1u);
    // The value shows in the anchors: the fill's right edge and the knob's position both move to
    // the normalized value, here even without a notification.
    EXPECT_EQ(RectTransform::Of(*s->gameObject()->FindInChildren("Fill")).anchorMax().x, 0.5f);
    EXPECT_EQ(RectTransform::Of(*s->gameObject()->FindInChildren("Handle")).anchorMin().x, 0.5f);

    s->SetRange(0, 100);
    s->SetWholeNumbers(true);
    s->SetValue(33.6f);
    EXPECT_EQ(s->value(), 34);
    EXPECT_NEAR(s->normalizedValue(), 0.34f, 1e-6f);
}

struct TrackPressCase {
    const char* name;
    Slider::Direction direction;
    Vec2 size;
    Vec2 press;
    float expected;
};

TEST_F(UiSliderTest, PressingTheTrackJumpsToThePointer) {
    // At x = 200 the press is 100 of 400 units along the track, or 0.25; at y = 400 it is 300 of
    // 400, or 0.75. The reversed directions give one minus that.
    const TrackPressCase cases[] = {
        {"left to right", Slider::Direction::LeftToRight, {400, 40}, {200, 120}, 0.25f},
        {"right to left", Slider::Direction::RightToLeft, {400, 40}, {200, 120}, 0.75f},
        {"bottom to top", Slider::Direction::BottomToTop, {40, 400}, {120, 400}, 0.75f},
        {"top to bottom", Slider::Direction::TopToBottom, {40, 400}, {120, 400}, 0.25f},
    };
    for (const TrackPressCase& c : cases) {
        SCOPED_TRACE(c.name);
        Slider* s = MakeSlider(c.size);
        s->SetDirection(c.direction);
        // A press on the knob would only grab it and leave the value alone, so the knob is sent to
        // the far end first.
        s->SetValueWithoutNotify(c.expected < 0.5f ? 1.0f : 0.0f);  // knob away from the press
        Tap(c.press);
        EXPECT_NEAR(s->value(), c.expected, 1e-4f);
        GameObject::Destroy(s->gameObject());
        // Destruction takes effect at the end of a frame. Without this the old slider would still
        // stand where the next one is made.
        Frame();
    }
}

TEST_F(UiSliderTest, DraggingTheKnobKeepsTheGrabOffsetAndStopsAtTheEnds) {
    Slider* s = MakeSlider({400, 40});
    s->SetValueWithoutNotify(0.5f);  // knob centre at x = 300
    // The knob spans x 280 to 320, so this grabs it 10 right of its centre.
    Press({310, 120});
    EXPECT_EQ(s->value(), 0.5f) << "grabbing the knob does not move it";
    // Less the grab offset of 10 the knob's centre goes to 400, and (400 - 100) / 400 = 0.75.
    MoveTo({410, 120});
    EXPECT_NEAR(s->value(), 0.75f, 1e-4f);
    MoveTo({900, 120});
    EXPECT_EQ(s->value(), 1);
    // The pointer has left the slider in both directions, yet the drag goes on until the release.
    MoveTo({-50, 300});
    EXPECT_EQ(s->value(), 0);
    Release({-50, 300});
    EXPECT_FALSE(events.empty());
    EXPECT_EQ(events.back(), 0);
}

TEST_F(UiSliderTest, DragDistancesFollowTheCanvasScale) {
    Screen(1280, 960);  // 0.889 pixels per canvas unit
    Slider* s = MakeSlider({400, 40});
    // The press is worked out from the rectangle on screen, in pixels. Dividing pixels by the
    // unscaled 400 units would give about 0.53 rather than 0.6.
    UiRect r = ScreenRect(s->gameObject());
    Tap({r.x + r.width * 0.6f, r.center().y});
    EXPECT_NEAR(s->value(), 0.6f, 1e-4f);
}

// Records three things apart: text changes, finished edits, and the requests to turn the
// platform's text input on or off.
class UiInputFieldTest : public UiTest {
protected:
    void SetUp() override {
        field = Control<InputField>("RotationInput", nullptr,
                                    {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {300, 60}});
        text = Element("Text", field->gameObject(), kStretch)->AddComponent<Text>();
        placeholder = Element("Placeholder", field->gameObject(), kStretch)->AddComponent<Text>();
        field->SetTextComponent(text);
        field->SetPlaceholder(placeholder);
        field->onValueChanged().AddListener([this](const std::string& s) { changes.push_back(s); });
        field->onEndEdit().AddListener([this](const std::string& s) { ends.push_back(s); });
        ui.SetTextInputSwitch([this](bool on) { switches.push_back(on); });
    }
    // The engine outlives this fixture's members and still ends the edit when it closes.
    void TearDown() override {
        field->onEndEdit().RemoveAllListeners();
        ui.SetTextInputSwitch(nullptr);
    }
    void Type(std::string s) {
        // The text waits in the shared input until Frame passes it to the UI; without focus it
        // reaches no field.
        input.text = std::move(s);
        Frame();
    }
    InputField* field = nullptr;
    Text* text = nullptr;
    Text* placeholder = nullptr;
    std::vector<std::string> changes, ends;
    std::vector<bool> switches;
};

TEST_F(UiInputFieldTest, TypingEditsTheFocusedFieldOneCharacterAtATime) {
    Type("5");
    EXPECT_TRUE(changes.empty()) << "not focused yet";
    Tap({150, 130});
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(switches, std::vector<bool>{true});
    EXPECT_FALSE(placeholder->enabled());

    field->SetContentType(InputField::ContentType::DecimalNumber);
    // The letter and the second point are refused without a notification, so seven characters make
    // five changes.
    Type("-12.a5.");
    EXPECT_EQ(changes, (std::vector<std::string>{"-", "-1", "-12", "-12.", "-12.5"}));
    EXPECT_EQ(text->text(), "-12.5");
    // Both backspaces are handled in one frame and take the 5 and then the point.
    input.backspaces = 2;
    Frame();
    EXPECT_EQ(field->text(), "-12");
    EXPECT_EQ(changes.back(), "-12");

    input.submit = true;
    Frame();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, std::vector<std::string>{"-12"});
    EXPECT_EQ(switches, (std::vector<bool>{true, false}));
}

TEST_F(UiInputFieldTest, PressingElsewhereEndsTheEdit) {
    Tap({150, 130});
    Type("ab");
    // Well outside the field, which covers x 100 to 400 and y 100 to 160.
    Tap({900, 900});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, std::vector<std::string>{"ab"});
    // Pressing the field again keeps it focused without ending anything.
    Tap({150, 130});
    Tap({160, 130});
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(ends.size(), 1u);
}

TEST_F(UiInputFieldTest, SetTextWithoutNotifyAndLimits) {
    field->SetTextWithoutNotify("45");
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(text->text(), "45");
    // The placeholder depends on the text as well as on focus: it hides here although the field
    // was never pressed.
    EXPECT_FALSE(placeholder->enabled());
    field->SetText("45");
    EXPECT_TRUE(changes.empty()) << "unchanged";
    field->SetText("");
    EXPECT_EQ(changes, std::vector<std::string>{""});
    EXPECT_TRUE(placeholder->enabled());

    field->SetCharacterLimit(3);
    Tap({150, 130});
    // The limit counts characters, not bytes: the three kept here take four bytes.
    Type("h\xC3\xA9llo");  // "héllo"
    EXPECT_EQ(field->text(), "h\xC3\xA9l");
    input.backspaces = 2;
    Frame();
    EXPECT_EQ(field->text(), "h") << "a two-byte character goes with one backspace";

    field->SetContentType(InputField::ContentType::IntegerNumber);
    // The content type filters text set in code as well as typed text, so the point is dropped.
    field->SetText("1.5");
    EXPECT_EQ(field->text(), "15");
}

TEST_F(UiInputFieldTest, HidingTheFocusedFieldEndsTheEdit) {
    Tap({150, 130});
    field->gameObject()->SetActive(false);
    // Checked without a Frame in between: hiding the field must end the edit at once, and send the
    // end event once.
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends.size(), 1u);
    Type("x");
    EXPECT_EQ(field->text(), "");
}

}  // namespace
