/*
 * Builds small canvases, asks the UI for its draw list and checks the quads and text runs in it.
 * Draw makes a fresh list at each call without stepping a frame, so a test can change an element
 * and draw again straight away. Quads and Runs pull one kind of command out of the list and keep
 * its order, which is the order of painting. Positions are screen pixels with y pointing up.
 * Expected text sizes come from the same Fonts measurements the tests can call, so they do not
 * depend on fixed glyph widths.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "UiTestFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextSizeGroup.h"
#include "engine/ui/UiSprites.h"

using namespace engine;
using engine::testing::Placement;
using engine::testing::UiTest;

namespace {

class UiDrawTest : public UiTest {
protected:
    void SetUp() override {
        // A 64 x 64 rounded sprite with a 16-pixel border.
        UiSprites::SetLoader([](std::string_view path) -> std::optional<UiSprite> {
            // Any other path gives no sprite, which the test of unknown sprites relies on.
            if (path != "Test/Rounded") return std::nullopt;
            return UiSprite{std::string(path), 64, 64, {16, 16, 16, 16}};
        });
    }
    // The loader is shared through UiSprites rather than owned by the fixture, so left in place it
    // would reach tests outside this one.
    void TearDown() override { UiSprites::ResetLoader(); }

    UiDrawList Draw() {
        UiDrawList list;
        ui.BuildDrawList(list);
        return list;
    }
    static std::vector<UiQuad> Quads(const UiDrawList& list) {
        std::vector<UiQuad> out;
        // Commands are variants; get_if gives null for the other kinds, which are passed over.
        for (auto& c : list.commands)
            if (auto* q = std::get_if<UiQuad>(&c)) out.push_back(*q);
        return out;
    }
    static std::vector<UiTextRun> Runs(const UiDrawList& list) {
        std::vector<UiTextRun> out;
        for (auto& c : list.commands)
            if (auto* t = std::get_if<UiTextRun>(&c)) out.push_back(*t);
        return out;
    }
    Image* Colored(const char* name, GameObject* parent, const Placement& p, Color c) {
        auto* image = Element(name, parent, p)->AddComponent<Image>();
        image->SetColor(c);
        return image;
    }
    // Covers x 100 to 300 and y 100 to 200 when placed straight on the default canvas.
    const Placement box{{0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 100}};
};

TEST_F(UiDrawTest, HierarchyOrderIsDrawOrderAndHiddenThingsAreSkipped) {
    // Each element gets its own colour, so the list of colours drawn tells which elements were
    // drawn and in what order.
    GameObject* panel = Colored("panel", nullptr, box, Color::Red())->gameObject();
    Colored("child", panel, box, Color::Green());
    Colored("later sibling", nullptr, box, Color::Yellow());
    Colored("hidden", nullptr, box, Color::Black())->gameObject()->SetActive(false);
    Colored("switched off", nullptr, box, Color::Gray())->SetEnabled(false);
    // Fully transparent, so it is expected to add no quad at all.
    Colored("clear", nullptr, box, Color::Clear());
    GameObject* overlay = GameObject::Create("Overlay");
    // The higher sorting order puts this canvas after the default one, whatever the order inside
    // them.
    overlay->AddComponent<Canvas>()->SetSortingOrder(1);
    Colored("on the top canvas", overlay, box, Color::White());

    auto quads = Quads(Draw());
    std::vector<Color> colors;
    for (auto& q : quads) colors.push_back(q.color);
    EXPECT_EQ(colors,
              (std::vector<Color>{Color::Red(), Color::Green(), Color::Yellow(), Color::White()}));
}

TEST_F(UiDrawTest, ControlLooksTintTheGraphicsOwnColour) {
    Image* image = Colored("button", nullptr, box, {1, 0.5f, 0, 1});
    image->SetStateTint({0.5f, 0.5f, 0.5f, 1});
    // The tint multiplies channel by channel, so green becomes 0.5 * 0.5 = 0.25.
    EXPECT_EQ(Quads(Draw()).at(0).color, (Color{0.5f, 0.25f, 0, 1}));
}

TEST_F(UiDrawTest, SlicedImagesKeepTheirBorderAtPixelSize) {
    Image* image = Colored("button", nullptr, box, Color::White());
    image->SetSprite("Test/Rounded");
    image->SetType(Image::Type::Sliced);
    auto quads = Quads(Draw());
    // Three columns by three rows. Index 0 is the bottom-left corner and index 4 the middle.
    ASSERT_EQ(quads.size(), 9u);
    // Bottom-left corner: 16 x 16 canvas units showing the sprite's corner.
    EXPECT_EQ(quads[0].corners[0], (Vec2{100, 100}));
    EXPECT_EQ(quads[0].corners[2], (Vec2{116, 116}));
    // The border takes 16 of the sprite's 64 pixels, or 0.25 of the texture. The far border
    // therefore starts at 48 / 64 = 0.75.
    EXPECT_EQ(quads[0].uvMax, (Vec2{0.25f, 0.25f}));
    // The middle stretches.
    EXPECT_EQ(quads[4].corners[0], (Vec2{116, 116}));
    // The box ends at (300, 200); taking 16 off each side gives (284, 184).
    EXPECT_EQ(quads[4].corners[2], (Vec2{284, 184}));
    EXPECT_EQ(quads[4].uvMin, (Vec2{0.25f, 0.25f}));
    EXPECT_EQ(quads[4].uvMax, (Vec2{0.75f, 0.75f}));

    // Smaller than its two borders: the corners shrink to share the size.
    RectTransform::Of(*image->gameObject()).SetSizeDelta({20, 20});
    quads = Quads(Draw());
    // Two borders of 16 need 32 but there are 20, so each corner gets 10. Nothing is left for the
    // edges and the middle, and only the four corners are drawn.
    ASSERT_EQ(quads.size(), 4u);
    EXPECT_EQ(quads[0].corners[2], (Vec2{110, 110}));

    // Scaled with the canvas on a smaller screen.
    RectTransform::Of(*image->gameObject()).SetSizeDelta({200, 100});
    Screen(1280, 960);
    quads = Quads(Draw());
    // The border is in canvas units: at this scale 16 of them cover about 14.2 pixels.
    EXPECT_NEAR(quads[0].corners[2].x - quads[0].corners[0].x, 16 * 960.0f / 1080, 1e-3f);
}

TEST_F(UiDrawTest, SimpleImagesCanKeepTheSpritesAspect) {
    Image* image = Colored("icon", nullptr, box, Color::White());
    image->SetSprite("Test/Rounded");
    image->SetPreserveAspect(true);
    // The square sprite fits the 200 x 100 box as 100 x 100, with the spare 100 of width split
    // evenly on both sides.
    auto q = Quads(Draw()).at(0);
    EXPECT_EQ(q.corners[0], (Vec2{150, 100}));
    EXPECT_EQ(q.corners[2], (Vec2{250, 200}));
    image->SetNativeSize();
    EXPECT_EQ(RectTransform::Of(*image->gameObject()).size(), (Vec2{64, 64}));
}

TEST_F(UiDrawTest, UnknownSpritesDrawAsTheirColour) {
    Image* image = Colored("icon", nullptr, box, Color::Green());
    image->SetSprite("Test/Missing");
    auto quads = Quads(Draw());
    ASSERT_EQ(quads.size(), 1u);
    // The quad survives without a sprite, so a missing image still shows as a block of its colour.
    EXPECT_EQ(quads[0].sprite, nullptr);
    EXPECT_EQ(quads[0].color, Color::Green());
}

// Pairs an alignment with how many halves of the spare room lie to the left of the text and above
// it.
struct AlignmentCase {
    Text::Alignment alignment;
    int column, row;  // 0 left/top, 1 centre, 2 right/bottom
};

TEST_F(UiDrawTest, TextIsAlignedInsideItsRectangle) {
    auto* text = Element("label", nullptr, {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {600, 300}})
                     ->AddComponent<Text>();
    text->SetText("Play");
    text->SetFontSize(40);
    const AlignmentCase cases[] = {
        {Text::Alignment::UpperLeft, 0, 0},  {Text::Alignment::MiddleCenter, 1, 1},
        {Text::Alignment::LowerRight, 2, 2}, {Text::Alignment::UpperCenter, 1, 0},
        {Text::Alignment::MiddleLeft, 0, 1},
    };
    for (const AlignmentCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        text->SetAlignment(c.alignment);
        auto runs = Runs(Draw());
        ASSERT_EQ(runs.size(), 1u);
        const UiTextRun& run = runs[0];
        EXPECT_EQ(run.pixelSize, 40);
        float width = static_cast<float>(Fonts::MeasureWidth("Play", 40, false));
        float height = static_cast<float>(Fonts::LineHeight(40, false));
        float left = 100 + (600 - width) * 0.5f * static_cast<float>(c.column);
        // The rectangle's top is at y = 400 and y points up, so moving down a row subtracts:
        // nothing for row 0, half the spare height for row 1, all of it for row 2.
        float top = 400 - (300 - height) * 0.5f * static_cast<float>(c.row);
        EXPECT_NEAR(run.topLeft.x, left, 1);
        EXPECT_NEAR(run.topLeft.y, top, 1);
    }
}

TEST_F(UiDrawTest, TextWrapsToTheWidthAndScalesWithTheCanvas) {
    auto* text = Element("label", nullptr, {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {300, 300}})
                     ->AddComponent<Text>();
    text->SetFontSize(40);
    text->SetText("Save Map 3 -> 7 ?\nsure");
    auto runs = Runs(Draw());
    // The first sentence has to wrap into at least two lines, and the line break always puts
    // "sure" on its own.
    ASSERT_GE(runs.size(), 3u);
    for (auto& run : runs)
        EXPECT_LE(Fonts::MeasureWidth(run.text, run.pixelSize, false), 300) << run.text;
    EXPECT_EQ(runs.back().text, "sure");
    for (size_t i = 1; i < runs.size(); ++i)
        EXPECT_NEAR(runs[i - 1].topLeft.y - runs[i].topLeft.y, Fonts::LineHeight(40, false), 1);

    text->SetWrap(false);
    // With wrapping off only the written line break still splits the text.
    EXPECT_EQ(Runs(Draw()).size(), 2u);
    text->SetText("sure");
    Screen(1280, 960);
    // 40 * 960 / 1080 is about 35.6, which becomes a whole pixel size of 36.
    EXPECT_EQ(Runs(Draw()).at(0).pixelSize, 36);
}

// A label too big for its box is drawn smaller, never past the box's sides (less a margin
// and what its outline and shadow take), and never smaller than it has to be.
TEST_F(UiDrawTest, TextShrinksUntilItFitsItsBox) {
    // One label and its box; shrinks tells whether it must be drawn below its set size of 40.
    struct Case {
        const char* name;
        const char* text;
        Vec2 box;
        bool wrap;
        bool outlined;
        bool shrinks;
    };
    const Case cases[] = {
        {"fits as it is", "PLAY", {300, 100}, true, false, false},
        {"one word wider than the box", "MOTHERSHIP", {150, 60}, true, false, true},
        {"a line that may not wrap", "Effects volume", {200, 60}, false, false, true},
        {"wrapped lines taller than the box",
         "one two three four five six",
         {200, 60},
         true,
         false,
         true},
        {"room taken by the outline", "BASTION", {170, 60}, true, true, true},
        {"a box of no width constrains nothing", "BASTION", {0, 60}, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* label = Element("label", nullptr, {{0, 0}, {0, 0}, {0, 0}, {100, 100}, c.box});
        auto* text = label->AddComponent<Text>();
        text->SetFontSize(40);
        text->SetBold(true);
        text->SetWrap(c.wrap);
        text->SetText(c.text);
        if (c.outlined) text->SetOutline(Color::Black(), 6);
        auto runs = Runs(Draw());
        ASSERT_FALSE(runs.empty());
        // The glyphs are drawn after their outline, so the last run belongs to the text itself.
        const int size = runs.back().pixelSize;
        EXPECT_EQ(size < 40, c.shrinks) << size;
        if (c.box.x > 0) {
            float outline = c.outlined ? 6 : 0;
            // Each side loses a tenth of the set size plus the outline: the outlined box of 170
            // leaves 170 - 2 * (4 + 6) = 150. The set size counts here, not the smaller one drawn.
            float room = c.box.x - 2 * (0.1f * 40 + outline);
            int widest = 0, lines = 0;
            // Outline copies repeat each line in another colour. Counting them would multiply the
            // number of lines and break the height check.
            for (const auto& run : runs)
                if (run.color == text->color()) {
                    widest = std::max(widest, Fonts::MeasureWidth(run.text, size, true));
                    ++lines;
                }
            EXPECT_LE(static_cast<float>(widest), room);
            EXPECT_LE(static_cast<float>(lines * Fonts::LineHeight(size, true)), c.box.y);
            if (c.shrinks) {
                // One pixel larger would not have fitted.
                int larger = 0;
                // This repeats the layout one pixel larger; a width of 0 is passed for labels that
                // may not wrap.
                auto lines1 = Fonts::WrapLines(c.text, size + 1, true, c.wrap ? room : 0);
                for (const std::string& line : lines1)
                    larger = std::max(larger, Fonts::MeasureWidth(line, size + 1, true));
                float height =
                    static_cast<float>(lines1.size() * Fonts::LineHeight(size + 1, true));
                // Failing in one direction is enough, since a label may be held back by its width
                // or by its height.
                EXPECT_TRUE(static_cast<float>(larger) > room || height > c.box.y);
            }
        }
        // Labels of earlier cases would otherwise add their runs to the next drawing.
        label->SetActive(false);
    }
}

// Labels of one group share the largest size at which each fits; labels outside its members,
// and hidden ones, have no say.
TEST_F(UiDrawTest, LabelsOfASizeGroupShareTheSmallestFit) {
    GameObject* row = Element("row", nullptr, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {600, 100}});
    auto* group = row->AddComponent<TextSizeGroup>();
    auto label = [&](const char* name, GameObject* parent, const char* caption, float x) {
        GameObject* g = Element(name, parent, {{0, 0}, {0, 0}, {0, 0}, {x, 0}, {120, 50}});
        auto* text = g->AddComponent<Text>();
        text->SetFontSize(30);
        text->SetText(caption);
        return text;
    };
    Text* shortOne = label("Short", row, "RPG", 0);
    Text* longOne = label("Long", row, "MOTHERSHIP", 150);
    // The longest caption of all: if hidden labels counted, it would pull the shared size below
    // what the long one needs.
    Text* hidden = label("Hidden", row, "BLACK HOLE WIDE", 300);
    hidden->gameObject()->SetActive(false);
    // Draws anew at each call and finds the label by its text, so captions must differ and stay on
    // one line. A label that is not drawn gives 0.
    auto sizeOf = [&](const Text* text) {
        for (const auto& run : Runs(Draw()))
            if (run.text == text->text()) return run.pixelSize;
        return 0;
    };
    const int fitted = sizeOf(longOne);
    EXPECT_LT(fitted, 30);
    EXPECT_EQ(sizeOf(shortOne), fitted) << "drawn at the long caption's size";

    longOne->gameObject()->SetActive(false);
    EXPECT_EQ(sizeOf(shortOne), 30) << "the long caption hidden, the short one is itself again";

    longOne->gameObject()->SetActive(true);
    GameObject* loner = Element("Loner", row, {{0, 0}, {0, 0}, {0, 0}, {450, 0}, {120, 50}});
    // Stands below the row, but inside another element and under a name the member list does not
    // hold.
    Text* other = label("Other", loner, "EXIT", 0);
    TemplateContext ctx(row);
    // Names the members explicitly, so from here on only these two labels are sized together.
    group->Read(Json{{"members", {"Short", "Long"}}}, ctx);
    EXPECT_EQ(sizeOf(other), 30) << "not a member";
    EXPECT_EQ(sizeOf(shortOne), fitted);
}

TEST_F(UiDrawTest, ShadowAndOutlineGoUnderTheGlyphs) {
    auto* text = Element("label", nullptr, {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {300, 100}})
                     ->AddComponent<Text>();
    text->SetText("Play");
    text->SetColor({1, 1, 1, 0.5f});
    text->SetShadow(Color::Black(), {3, -3});
    text->SetOutline(Color::Red(), 2);
    auto runs = Runs(Draw());
    // One shadow, eight outline copies and the glyphs, painted in that order.
    ASSERT_EQ(runs.size(), 10u);
    const UiTextRun& glyphs = runs.back();
    EXPECT_EQ(runs[0].topLeft, glyphs.topLeft + Vec2(3, -3));
    EXPECT_EQ(runs[0].color, (Color{0, 0, 0, 0.5f})) << "fades with the text";
    for (size_t i = 1; i < 9; ++i) {
        EXPECT_EQ(runs[i].color, (Color{1, 0, 0, 0.5f}));
        Vec2 d = runs[i].topLeft - glyphs.topLeft;
        // The copies form a square ring around the glyphs: the larger of the two offsets is 2,
        // also at the corners.
        EXPECT_EQ(std::max(std::abs(d.x), std::abs(d.y)), 2);
    }
    EXPECT_EQ(glyphs.color, (Color{1, 1, 1, 0.5f}));
}

TEST_F(UiDrawTest, MasksClipWhatIsBelowThem) {
    GameObject* view = Element("Viewport", nullptr, box);
    view->AddComponent<RectMask>();
    // The row reaches from y 50 to 350 while the viewport shows only 100 to 200, so it overhangs
    // at both ends.
    Colored("row", view, {{0, 0}, {0, 0}, {0, 0}, {0, -50}, {200, 300}}, Color::White());
    Colored("outside", nullptr, box, Color::White());
    auto quads = Quads(Draw());
    ASSERT_EQ(quads.size(), 2u);
    ASSERT_TRUE(quads[0].clip.has_value());
    // The quad carries the mask's rectangle along; here that is the viewport's box.
    EXPECT_EQ(*quads[0].clip, (UiRect{100, 100, 200, 100}));
    EXPECT_FALSE(quads[1].clip.has_value());
}

TEST_F(UiDrawTest, WorldCanvasesDrawWhereTheCameraShowsThem) {
    GameObject* label = GameObject::Create("temperatureCanvas");
    auto* worldCanvas = label->AddComponent<Canvas>();
    worldCanvas->SetRenderMode(Canvas::RenderMode::WorldSpace);
    label->SetPosition({3, 2, 0});
    RectTransform::Of(*label).SetSizeDelta({2, 1});
    Colored("screen", label, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}}, Color::Green());
    Colored("overlay", nullptr, box, Color::Red());
    EXPECT_EQ(Quads(Draw()).size(), 1u) << "not drawn without a camera";

    // The main camera: 100 pixels a unit, the world origin at the screen centre.
    GameObject* eye = GameObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    eye->SetPosition({0, 0, -10});
    // This is half the visible height: 10.8 units over 1080 pixels give the 100 pixels a unit.
    eye->AddComponent<Camera>()->SetOrthographicSize(5.4f);
    auto quads = Quads(Draw());
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].color, Color::Green()) << "world canvases go under the overlay";
    // Vertically the canvas centre is 2 units above the screen's, at 540 + 200 = 740, and its
    // height of 1 unit reaches 50 pixels each way, from 690 to 790. Its width of 2 units covers
    // 200 pixels.
    EXPECT_EQ(quads[0].corners[0], (Vec2{1110, 690}));
    EXPECT_EQ(quads[0].corners[2], (Vec2{1310, 790}));
    // The point lies inside the green quad, so the result shows that being drawn there is not
    // enough to be hit.
    EXPECT_EQ(ui.Raycast({1200, 740}), nullptr) << "world canvases take no presses";
}

}  // namespace
