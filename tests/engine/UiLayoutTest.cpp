/*
 * Checks where elements end up on screen, from canvas scale through anchors, pivots, parents and
 * safe area to the strip rule, and when a layout pass runs at all. The tests place elements in
 * canvas units, change the screen, a parent or the tree, and compare rectangles in screen pixels.
 * The canvas scale links the two units, and both count from the bottom left. ui.Layout brings
 * rectangles up to date without a full frame; the test that counts passes uses whole frames
 * instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "UiTestFixture.h"
#include "engine/core/Math.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/KeepInStrip.h"

using namespace engine;
using engine::testing::Placement;
using engine::testing::UiTest;

namespace {

// The tolerance of 0.01 absorbs rounding from the canvas scale. The trace names the rectangle,
// since many calls share these four lines.
void ExpectRect(const UiRect& actual, const UiRect& expected, const std::string& what) {
    SCOPED_TRACE(what);
    EXPECT_NEAR(actual.x, expected.x, 0.01f);
    EXPECT_NEAR(actual.y, expected.y, 0.01f);
    EXPECT_NEAR(actual.width, expected.width, 0.01f);
    EXPECT_NEAR(actual.height, expected.height, 0.01f);
}

// Turns canvas units into screen pixels. Scaling the position as well as the size is right because
// both origins are the bottom-left corner.
UiRect Scaled(UiRect r, float s) {
    return {r.x * s, r.y * s, r.width * s, r.height * s};
}

struct ScreenCase {
    int width, height;
    float scale;
    Vec2 canvasSize;
};

// The scale is the screen height over 1080 and the canvas width is the screen width over that
// scale: 1280 x 960 gives 0.889 and 1280 / 0.889 = 1440. The canvas height therefore stays 1080 on
// every row. The anchor test uses the first three rows in this order.
const ScreenCase kScreens[] = {
    {1820, 1080, 1, {1820, 1080}},
    {1280, 960, 960.0f / 1080.0f, {1440, 1080}},
    {2400, 1080, 1, {2400, 1080}},
    {3640, 2160, 2, {1820, 1080}},
};

class UiLayoutTest : public UiTest {};

TEST_F(UiLayoutTest, CanvasMatchesTheReferenceHeight) {
    for (const ScreenCase& s : kScreens) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        Screen(s.width, s.height);
        EXPECT_NEAR(canvas->scaleFactor(), s.scale, 1e-5f);
        EXPECT_NEAR(canvas->size().x, s.canvasSize.x, 0.01f);
        EXPECT_NEAR(canvas->size().y, s.canvasSize.y, 0.01f);
        ExpectRect(ScreenRect(canvasObject),
                   {0, 0, static_cast<float>(s.width), static_cast<float>(s.height)}, "canvas");
    }
}

TEST_F(UiLayoutTest, MatchingWidthScalesByTheWidthInstead) {
    // A match of 0 takes the scale from the width, so the canvas stays 1820 wide and its height
    // varies instead.
    canvas->SetMatch(0);
    Screen(1280, 960);
    EXPECT_NEAR(canvas->scaleFactor(), 1280.0f / 1820.0f, 1e-5f);
    EXPECT_NEAR(canvas->size().x, 1820, 0.01f);
}

// Expected rectangles in canvas units (origin at the canvas's bottom-left) for the canvas
// widths 1820, 1440 and 2400.
struct AnchorCase {
    const char* name;
    Placement placement;
    Vec2 offsetMin, offsetMax;  // applied after the placement when either is non-zero
    // One rectangle for each of the first three entries of kScreens, in the same order.
    UiRect expected[3];
};

// An edge is the anchor plus the anchored position minus the pivot's share of the size; on a
// stretched axis the size is the anchor span plus the size delta. For the last case at width 1820,
// x is 1820 - 100 - 0.25 * 80 = 1700, the height is 1080 - 200 = 880, and the centred pivot leaves
// y at 100.
const AnchorCase kAnchorCases[] = {
    {"top-left corner",
     {{0, 1}, {0, 1}, {0, 1}, {20, -20}, {200, 100}},
     {},
     {},
     {{20, 960, 200, 100}, {20, 960, 200, 100}, {20, 960, 200, 100}}},
    {"centred",
     {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 50}, {600, 400}},
     {},
     {},
     {{610, 390, 600, 400}, {420, 390, 600, 400}, {900, 390, 600, 400}}},
    {"bottom-right corner",
     {{1, 0}, {1, 0}, {1, 0}, {-10, 10}, {100, 50}},
     {},
     {},
     {{1710, 10, 100, 50}, {1330, 10, 100, 50}, {2290, 10, 100, 50}}},
    {"top bar stretched across",
     {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {-40, 120}},
     {},
     {},
     {{20, 960, 1780, 120}, {20, 960, 1400, 120}, {20, 960, 2360, 120}}},
    {"stretched with offsets",
     {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}},
     {10, 20},
     {-30, -40},
     {{10, 20, 1780, 1020}, {10, 20, 1400, 1020}, {10, 20, 2360, 1020}}},
    {"right column, off-centre pivot",
     {{1, 0}, {1, 1}, {0.25f, 0.5f}, {-100, 0}, {80, -200}},
     {},
     {},
     {{1700, 100, 80, 880}, {1320, 100, 80, 880}, {2280, 100, 80, 880}}},
};

TEST_F(UiLayoutTest, AnchorsAndPivotsPlaceElementsOnEveryScreen) {
    std::vector<GameObject*> elements;
    for (const AnchorCase& c : kAnchorCases) {
        GameObject* g = Element(c.name, nullptr, c.placement);
        if (c.offsetMin != Vec2{} || c.offsetMax != Vec2{}) {
            RectTransform::Of(*g).SetOffsetMin(c.offsetMin);
            RectTransform::Of(*g).SetOffsetMax(c.offsetMax);
        }
        // Kept in table order, since the index also selects the expected rectangle. The elements
        // are made once and then have to follow every change of screen.
        elements.push_back(g);
    }
    // The expected arrays hold three entries, so the fourth screen is left out.
    const ScreenCase screens[] = {kScreens[0], kScreens[1], kScreens[2]};
    for (int s = 0; s < 3; ++s) {
        Screen(screens[s].width, screens[s].height);
        for (size_t i = 0; i < elements.size(); ++i)
            ExpectRect(
                ScreenRect(elements[i]), Scaled(kAnchorCases[i].expected[s], screens[s].scale),
                std::string(kAnchorCases[i].name) + " at " + std::to_string(screens[s].width) +
                    "x" + std::to_string(screens[s].height));
    }
}

TEST_F(UiLayoutTest, OffsetsAndSizeDescribeTheSamePlacement) {
    GameObject* g = Element("panel", nullptr, {{0.2f, 0.1f}, {0.6f, 0.9f}, {0.3f, 0.7f}, {}, {}});
    RectTransform& rt = RectTransform::Of(*g);
    rt.SetOffsetMin({15, -5});
    rt.SetOffsetMax({-25, 35});
    EXPECT_EQ(rt.offsetMin(), (Vec2{15, -5}));
    EXPECT_EQ(rt.offsetMax(), (Vec2{-25, 35}));
    // The size delta is offset max minus offset min: -25 - 15 = -40 and 35 + 5 = 40. The pivot has
    // no part in it.
    EXPECT_EQ(rt.sizeDelta(), (Vec2{-40, 40}));
    // Canvas 1820 x 1080: anchors span 728 x 864 from (364, 108).
    ExpectRect(ScreenRect(g), {379, 103, 688, 904}, "offsets");

    // Sets the resulting width and not the delta. The anchors already span 728, so the delta
    // becomes -228.
    rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 500);
    EXPECT_NEAR(rt.size().x, 500, 1e-3f);
    EXPECT_NEAR(rt.sizeDelta().x, 500 - 728, 1e-3f);
}

TEST_F(UiLayoutTest, ChildrenFollowTheirParentsRectangle) {
    GameObject* panel = Element("panel", nullptr, {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 300}});
    GameObject* fill = Element("fill", panel, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-20, -20}});
    GameObject* corner = Element("corner", panel, {{1, 1}, {1, 1}, {1, 1}, {}, {50, 50}});
    // The size delta of -20 about a centred pivot insets the child by 10 on each side, so a 400 x
    // 300 panel holds a 380 x 280 fill.
    ExpectRect(ScreenRect(fill), {110, 110, 380, 280}, "fill");
    ExpectRect(ScreenRect(corner), {450, 350, 50, 50}, "corner");

    RectTransform::Of(*panel).SetSizeDelta({600, 500});
    ExpectRect(ScreenRect(fill), {110, 110, 580, 480}, "fill after resize");
    ExpectRect(ScreenRect(corner), {650, 550, 50, 50}, "corner after resize");

    // The parent's pivot moves its rectangle, and the children with it.
    RectTransform::Of(*panel).SetPivot({0.5f, 0.5f});
    ExpectRect(ScreenRect(corner), {350, 300, 50, 50}, "corner after pivot change");
}

TEST_F(UiLayoutTest, ScaleAndRotationActAboutThePivot) {
    GameObject* g =
        Element("marker", nullptr, {{0, 0}, {0, 0}, {0.5f, 0.5f}, {500, 400}, {200, 100}});
    g->SetLocalScale({0.6f, 0.6f, 0.6f});
    ExpectRect(ScreenRect(g), {440, 370, 120, 60}, "scaled");

    // The scale is put back first so that the next rectangle shows the rotation alone.
    g->SetLocalScale({1, 1, 1});
    g->SetLocalEulerAngles({0, 0, 90});
    ExpectRect(ScreenRect(g), {450, 300, 100, 200}, "turned a quarter");
    RectTransform& rt = RectTransform::Of(*g);
    // Turned, the element covers x 450 to 550 and y 300 to 500. This point is inside that shape
    // and outside the unturned one, and the next point is the reverse, so a test against the
    // unrotated rectangle would fail both.
    EXPECT_TRUE(rt.ContainsWorldPoint({500, 490}));
    EXPECT_FALSE(rt.ContainsWorldPoint({590, 400}));
}

TEST_F(UiLayoutTest, DirectMovesAreTakenIntoTheAnchoredPosition) {
    GameObject* g =
        Element("pointer", nullptr, {{1, 1}, {1, 1}, {0.5f, 0.5f}, {-100, -100}, {50, 50}});
    // A tween or a copy placed by world position.
    g->SetPosition({300, 200, 0});
    RectTransform& rt = RectTransform::Of(*g);
    // The anchor is the canvas's top-right corner, so world (300, 200) is stored as (-1520, -880).
    EXPECT_EQ(rt.anchoredPosition(), (Vec2{300 - 1820, 200 - 1080}));
    // Kept relative to its anchor from then on.
    Screen(2400, 1080);
    // The anchor moves right with the wider canvas, so the element goes from x 300 to 2400 - 1520
    // = 880.
    EXPECT_NEAR(g->position().x, 300 - 1820 + 2400, 1e-3f);

    // Reparenting that keeps the world position keeps the element where it is on screen.
    GameObject* other = Element("other", nullptr, {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {300, 300}});
    Vec2 before = Centre(g);
    // The new parent's top-right corner is at (400, 400), so the anchored position has to be
    // worked out again for the centre to stay put.
    g->SetParent(other);
    ui.Layout();
    EXPECT_NEAR(Centre(g).x, before.x, 1e-3f);
    EXPECT_NEAR(Centre(g).y, before.y, 1e-3f);
}

TEST_F(UiLayoutTest, ReparentingWithoutWorldPositionKeepsTheAnchoredPlacement) {
    GameObject* slot = Element("slot", nullptr, {{0, 1}, {0, 1}, {0, 1}, {10, -10}, {80, 40}});
    GameObject* panel = Element("panel", nullptr, {{0, 0}, {0, 0}, {0, 0}, {500, 500}, {200, 200}});
    // False keeps the anchored values, so the slot moves on screen. Its top is 10 below the
    // panel's top at 700, which puts the bottom at 690 - 40 = 650.
    slot->SetParent(panel, false);
    ui.Layout();
    ExpectRect(ScreenRect(slot), {510, 650, 80, 40}, "slot in panel");
}

struct SafeAreaCase {
    const char* name;
    int width, height;
    UiRect safe;  // screen pixels
};

TEST_F(UiLayoutTest, SafeAreaOffsetsFitAStretchedPanelToTheSafeArea) {
    const SafeAreaCase cases[] = {
        {"no cut-out", 1820, 1080, {0, 0, 1820, 1080}},
        {"notch on the left", 2400, 1080, {90, 0, 2310, 1080}},
        {"notch on both sides", 2400, 1080, {90, 0, 2250, 1080}},
        {"home bar at the bottom", 1280, 960, {0, 40, 1280, 920}},
    };
    GameObject* bar = Element("bar", nullptr, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}});
    RectTransform& rt = RectTransform::Of(*bar);
    for (const SafeAreaCase& c : cases) {
        if (c.safe == UiRect{0, 0, static_cast<float>(c.width), static_cast<float>(c.height)})
            ui.SetSafeArea(std::nullopt);
        else
            ui.SetSafeArea(c.safe);
        Screen(c.width, c.height);
        // Read after the screen has been set, because the offsets are in canvas units and depend
        // on the scale. In the last case 40 pixels at scale 0.889 become 45 units, which are drawn
        // as 40 pixels again. With a notch on both sides the safe area ends at 2340, so the right
        // offset is -60.
        Canvas::Offsets offsets = canvas->SafeAreaOffsets();
        rt.SetOffsetMin(offsets.min);
        rt.SetOffsetMax(offsets.max);
        ExpectRect(ScreenRect(bar), c.safe, c.name);
        if (std::string(c.name) == "no cut-out") {
            EXPECT_EQ(offsets.min, Vec2{});
            EXPECT_EQ(offsets.max, Vec2{});
        }
    }
}

// Counts the layout passes that reach its object.
struct PassCounter : Component, ILayoutController {
    void ApplyLayout() override { ++passes; }
    int passes = 0;
};

// A change to the tree and whether it must cause a layout pass. The change is a plain function
// pointer, so its lambdas cannot capture and work on the two objects passed in.
struct TreeChangeCase {
    const char* name;
    // Changes the tree of the world object or of the interface element it is given.
    void (*change)(GameObject& world, GameObject& element);
    bool laysOut;
};

TEST_F(UiLayoutTest, OnlyChangesInTheInterfaceLayItOutAgain) {
    const TreeChangeCase cases[] = {
        {"world object switched off", [](GameObject& w, GameObject&) { w.SetActive(false); },
         false},
        {"world child made", [](GameObject& w, GameObject&) { GameObject::Create("c", &w); },
         false},
        {"world child destroyed",
         [](GameObject& w, GameObject&) { GameObject::Destroy(GameObject::Create("c", &w)); },
         false},
        {"world component disabled",
         [](GameObject& w, GameObject&) {
             w.AddComponent<PassCounter>()->SetEnabled(false);
         },
         false},
        {"element switched off", [](GameObject&, GameObject& e) { e.SetActive(false); }, true},
        {"plain child of an element made",
         [](GameObject&, GameObject& e) { GameObject::Create("c", &e); }, true},
        {"element's child destroyed",
         [](GameObject&, GameObject& e) { GameObject::Destroy(e.GetChild(0)); }, true},
        {"world object moved into the interface",
         [](GameObject& w, GameObject& e) { w.SetParent(&e); }, true},
        {"world object becomes an element",
         [](GameObject& w, GameObject&) { RectTransform::Of(w); }, true},
    };
    for (const TreeChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* world = GameObject::Create("world");
        GameObject* element = Element("element", nullptr);
        // Gives the element a child for the case that destroys GetChild(0).
        GameObject::Create("inner", element);
        // Sits on the canvas object, so it counts passes over the interface. The counter that one
        // case adds to the world object is not read.
        auto* counter = canvasObject->AddComponent<PassCounter>();
        // Setting up the objects changes the tree too, so this frame uses up that pass before the
        // count is taken.
        Frame();
        int before = counter->passes;
        c.change(*world, *element);
        Frame();
        // The second frame shows that a change costs one pass and does not cause another in the
        // next frame.
        Frame();
        EXPECT_EQ(counter->passes - before, c.laysOut ? 1 : 0);
        // One case makes the world object a child of the element, so it is destroyed before its
        // parent. The counter goes too, since the next case adds its own.
        GameObject::Destroy(world);
        GameObject::Destroy(element);
        GameObject::Destroy(counter);
        Frame();
    }
}

// A strip element sits just right of the element it follows and shrinks, about its bottom-left
// corner, only as far as it must to end before the canvas's right edge and below its top line.
TEST_F(UiLayoutTest, StripElementsFollowTheirNeighbourAndShrinkToStayInTheStrip) {
    struct Case {
        const char* name;
        Vec2 size;
        float scale;
    };
    // The neighbour ends at x 620, so with a gap of 16 the strip starts at 636. Up to the margin
    // at 1800 there are 1164 units, and 1552 * 0.75 = 1164. Above y 16 there are 124 units up to
    // the top line at 140, and 248 * 0.5 = 124.
    const Case cases[] = {
        {"fits as it is", {800, 100}, 1},
        {"too wide: ends at the margin", {1552, 100}, 0.75f},
        {"too tall: ends at the top line", {600, 248}, 0.5f},
    };
    Screen(1820, 1080);
    GameObject* first = Element("First", nullptr, {{0, 0}, {0, 0}, {0, 0}, {20, 16}, {600, 100}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* strip = Element("Strip", nullptr, {{0, 0}, {0, 0}, {0, 0}, {0, 16}, c.size});
        TemplateContext ctx(strip);
        // The element to follow is given by name. The gap, margin and top line are in canvas
        // units, which equal pixels at this screen size.
        strip->AddComponent<KeepInStrip>()->Read(
            Json{{"after", "First"}, {"gap", 16}, {"margin", 20}, {"top", 140}}, ctx);
        ui.Layout();
        UiRect r = ScreenRect(strip);
        EXPECT_FLOAT_EQ(r.x, 636);
        EXPECT_FLOAT_EQ(r.y, 16);
        EXPECT_NEAR(strip->localScale().x, c.scale, 1e-4f);
        EXPECT_LE(r.max().x, 1800.01f);
        EXPECT_LE(r.max().y, 140.01f);
        // Hides this strip before the next case makes another with the same name and position.
        strip->SetActive(false);
    }
    EXPECT_EQ(first->localScale().x, 1) << "the neighbour is left alone";
}

}  // namespace
