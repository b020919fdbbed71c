/*
 * Instantiates interface trees from JSON and checks that component fields, object references and
 * placement come out as written. Build parses the text, creates the tree under the fixture's
 * canvas and lays it out, after which the tests read rectangles and component state. One large
 * panel supplies the valid cases, a small broken object the error cases, and a copy of a live
 * button covers instantiating from an object instead of a template. Expected rectangles assume the
 * fixture's default canvas of 1820 x 1080 units.
 */
#include <gtest/gtest.h>

#include "UiTestFixture.h"
#include "engine/core/Log.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/ObjectTemplate.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

using namespace engine;
using engine::testing::UiTest;

namespace {

// A settings panel as a scene file would write it.
const char* kPanel = R"({
  "name": "SettingPanel",
  "position": [5, 5, 0],
  "components": [
    {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [40, 30],
     "offsetMax": [-40, -30]},
    {"type": "Image", "sprite": "UI/Panel", "imageType": "Sliced", "color": "#20242BF0"}
  ],
  "children": [
    {"name": "SaveSettingButton", "position": [999, 999, 0],
     "components": [
       {"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
        "anchoredPosition": [-20, 20], "sizeDelta": [240, 90]},
       {"type": "Image", "sprite": "UI/ButtonRound", "imageType": "Sliced", "color": [0.2, 0.8, 0.3]},
       {"type": "Button", "transition": "SpriteSwap", "pressedSprite": "UI/ButtonRoundPressed"}
     ],
     "children": [
       {"name": "Label", "components": [
         {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
         {"type": "Text", "text": "Save", "fontSize": 40, "fontStyle": "Bold",
          "alignment": "MiddleCenter", "color": "#FFFFFF"}]}
     ]},
    {"name": "UIScaleSlider",
     "components": [
       {"type": "RectTransform", "anchoredPosition": [0, 100], "sizeDelta": [600, 40]},
       {"type": "Image", "sprite": "UI/SliderTrack", "imageType": "Sliced"},
       {"type": "Slider", "minValue": 0, "maxValue": 100, "wholeNumbers": true, "value": 70.3,
        "fillRect": "UIScaleSlider/Fill", "handleRect": "UIScaleSlider/Area/Handle"}
     ],
     "children": [
       {"name": "Fill", "components": [
         {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
         {"type": "Image", "sprite": "UI/SliderFill", "imageType": "Sliced"}]},
       {"name": "Area", "components": [
         {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
        "children": [
          {"name": "Handle", "components": [
            {"type": "RectTransform", "sizeDelta": [48, 48]},
            {"type": "Image", "sprite": "UI/SliderKnob"}]}]}
     ]},
    {"name": "EffectToggle",
     "components": [
       {"type": "RectTransform", "anchoredPosition": [0, -100], "sizeDelta": [96, 52]},
       {"type": "Image", "sprite": "UI/ToggleOff"},
       {"type": "Toggle", "isOn": false, "graphic": "EffectToggle/On"}
     ],
     "children": [
       {"name": "On", "components": [
         {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
         {"type": "Image", "sprite": "UI/ToggleOn"}]}
     ]},
    {"name": "MapList",
     "components": [
       {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5],
        "sizeDelta": [400, -100]},
       {"type": "ScrollRect", "content": "MapList/MapContent", "vertical": true}
     ],
     "children": [
       {"name": "MapContent", "components": [
         {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
          "sizeDelta": [0, 2000]},
         {"type": "GridLayoutGroup", "cellSize": [180, 120], "spacing": [10, 10],
          "padding": [10, 10, 10, 10], "constraint": "FixedColumnCount", "constraintCount": 2,
          "childAlignment": "UpperCenter"}]}
     ]},
    {"name": "RotationInput",
     "components": [
       {"type": "RectTransform", "anchoredPosition": [300, 0], "sizeDelta": [200, 60]},
       {"type": "Image"},
       {"type": "InputField", "contentType": "DecimalNumber", "characterLimit": 6,
        "text": "12.5", "textComponent": "RotationInput/Text"}
     ],
     "children": [{"name": "Text", "components": [{"type": "Text", "fontSize": 30}]}]}
  ]
})";

class UiTemplateTest : public UiTest {
protected:
    // Layout runs before returning, so callers can read rectangles at once. A later change to the
    // tree needs another ui.Layout(), as the copy test does.
    GameObject* Build(const char* json) {
        GameObject* g =
            Instantiate(ObjectTemplate::FromJson(Json::parse(json), "test panel"), canvasObject);
        ui.Layout();
        return g;
    }
};

TEST_F(UiTemplateTest, FieldsAreReadAndReferencesWired) {
    // The capture has to exist before Build, since the errors it counts are logged while the
    // template is read and instantiated.
    LogCapture log;
    GameObject* panel = Build(kPanel);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    UiRect r = ScreenRect(panel);
    // The panel stretches over the canvas, so its size is 1820 - 40 - 40 = 1740 by 1080 - 30 - 30
    // = 1020. The "position" of 5, 5 leaves no trace.
    EXPECT_EQ(r, (UiRect{40, 30, 1740, 1020})) << "offsets win over the object's position";
    auto* image = panel->GetComponent<Image>();
    EXPECT_EQ(image->sprite(), "UI/Panel");
    EXPECT_EQ(image->type(), Image::Type::Sliced);
    // The hex string is read as red, green, blue and alpha pairs, each divided by 255. F0 as the
    // last pair makes the panel slightly transparent.
    EXPECT_EQ(image->color(), (Color{0x20 / 255.0f, 0x24 / 255.0f, 0x2B / 255.0f, 0xF0 / 255.0f}));

    GameObject* save = panel->FindInChildren("SaveSettingButton");
    // The panel's right edge is 40 + 1740 = 1780. The button's pivot is its lower right corner,
    // placed 20 units in from there, so its left edge is 1780 - 20 - 240 = 1520 and its bottom 30
    // + 20 = 50. Its own "position" of 999 is ignored too.
    EXPECT_EQ(ScreenRect(save), (UiRect{1780 - 20 - 240, 30 + 20, 240, 90}));
    EXPECT_EQ(save->GetComponent<Button>()->transition(), Selectable::Transition::SpriteSwap);
    auto* label = panel->FindInChildren("Label")->GetComponent<Text>();
    EXPECT_EQ(label->text(), "Save");
    EXPECT_EQ(label->fontSize(), 40);
    EXPECT_TRUE(label->bold());

    auto* slider = panel->FindInChildren("UIScaleSlider")->GetComponent<Slider>();
    // With wholeNumbers set, the 70.3 in the template is rounded to 70.
    EXPECT_EQ(slider->value(), 70);
    // The slider moves its parts through their anchors: 70 of 0 to 100 gives 0.7. The template
    // wrote 1 for the fill's right anchor and no anchors for the handle, so 0.7 in both shows that
    // the references were resolved and the value applied.
    EXPECT_NEAR(RectTransform::Of(*panel->FindInChildren("Fill")).anchorMax().x, 0.7f, 1e-6f);
    EXPECT_NEAR(RectTransform::Of(*panel->FindInChildren("Handle")).anchorMin().x, 0.7f, 1e-6f);

    auto* toggle = panel->FindInChildren("EffectToggle")->GetComponent<Toggle>();
    EXPECT_FALSE(toggle->isOn());
    // The template doesn't disable this image; the toggle does so because isOn is false, which
    // proves that "graphic" was wired.
    EXPECT_FALSE(panel->FindInChildren("On")->GetComponent<Image>()->enabled());

    auto* scroll = panel->FindInChildren("MapList")->GetComponent<ScrollRect>();
    // A reference path begins with the name of the object holding the component, then descends
    // through its children, which appear later in the JSON. References therefore have to be
    // resolved once the children exist.
    EXPECT_EQ(scroll->content()->gameObject()->name(), "MapContent");
    auto* grid = panel->FindInChildren("MapContent")->GetComponent<GridLayoutGroup>();
    EXPECT_EQ(grid->constraint(), GridLayoutGroup::Constraint::FixedColumnCount);
    EXPECT_EQ(grid->childAlignment(), GridLayoutGroup::Alignment::UpperCenter);

    auto* field = panel->FindInChildren("RotationInput")->GetComponent<InputField>();
    EXPECT_EQ(field->text(), "12.5");
    // The child Text has no text in the template, so this string can only have come from the input
    // field through textComponent.
    EXPECT_EQ(panel->FindInChildren("Text")->GetComponent<Text>()->text(), "12.5");
}

TEST_F(UiTemplateTest, BadFieldsAreReportedAndKeepTheirDefaults) {
    LogCapture log;
    GameObject* g = Build(R"({"name": "Broken", "components": [
        {"type": "RectTransform", "sizeDelta": [1, "wide"], "pivot": [0, 0]},
        {"type": "Image", "color": "#nothex", "imageType": "Tiled"},
        {"type": "Text", "fontSize": 12.5, "alignment": "Sideways", "text": "still here"},
        {"type": "Slider", "fillRect": "Missing/Child"}]})");
    ASSERT_NE(g, nullptr);
    // One error for each bad value: sizeDelta, color, imageType, fontSize, alignment and the
    // fillRect path that leads nowhere.
    EXPECT_EQ(log.Count(LogLevel::Error), 6);
    // A vector is taken whole or not at all: the valid 1 is dropped along with "wide", leaving the
    // default 100 x 100.
    EXPECT_EQ(RectTransform::Of(*g).sizeDelta(), (Vec2{100, 100}));
    EXPECT_EQ(RectTransform::Of(*g).pivot(), (Vec2{0, 0})) << "the good fields are kept";
    EXPECT_EQ(g->GetComponent<Image>()->color(), Color::White());
    EXPECT_EQ(g->GetComponent<Image>()->type(), Image::Type::Simple);
    // 12.5 is refused rather than rounded or cut to 12, so the default size stays.
    EXPECT_EQ(g->GetComponent<Text>()->fontSize(), 32);
    EXPECT_EQ(g->GetComponent<Text>()->text(), "still here");
}

TEST_F(UiTemplateTest, ACopyOfALiveButtonKeepsItsPlacement) {
    GameObject* panel = Build(kPanel);
    // This parent fills the whole canvas, while the button's own panel is inset by 40 and 30, so
    // the same anchored offset means a different place in each.
    GameObject* dark = Element("darkPanel", nullptr, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}});
    GameObject* save = panel->FindInChildren("SaveSettingButton");
    // A size that differs from the template's 240 x 90 shows that the live object's state is what
    // counts.
    RectTransform::Of(*save).SetSizeDelta({300, 100});
    GameObject* copy = Instantiate(save, dark);
    // As a tutorial copies a button: the source's size and world position.
    RectTransform::Of(*copy).SetSizeDelta(RectTransform::Of(*save).sizeDelta());
    // The anchored offset of -20 alone would put the copy's right edge at 1820 - 20 = 1800, not
    // 1760 like the source. Setting the world position has to change the offset to suit the new
    // parent.
    copy->SetPosition(save->position());
    // Laying out again checks that the position set through the object survives, unlike a
    // "position" in a template that also has a RectTransform.
    ui.Layout();
    EXPECT_EQ(ScreenRect(copy), ScreenRect(save));
    EXPECT_NE(copy->GetComponent<Button>(), nullptr);
}

}  // namespace
