/*
 * Checks how the interface turns pointer input into clicks, button looks and answers about whether
 * a pointer is over it. Each test places controls through the inherited fixture, feeds it presses,
 * moves and releases, then reads click counters, button state or IsPointerOverUI. Positions are
 * pixels from the bottom-left corner of the screen. The counters are locals that the listeners
 * reach by pointer or reference, so they must still exist for the last event a test sends.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiTestFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

using namespace engine;
using engine::testing::Placement;
using engine::testing::UiTest;

namespace {

class UiEventsTest : public UiTest {
protected:
    // A button that counts its clicks.
    Button* CountingButton(const char* name, const Placement& p, int* clicks,
                           GameObject* parent = nullptr) {
        auto* b = Control<Button>(name, parent, p);
        // The listener keeps the raw pointer, so the counter has to exist for as long as the
        // button can be clicked.
        b->onClick().AddListener([clicks] { ++*clicks; });
        return b;
    }
    // The fields are anchor min, anchor max, pivot, anchored position and size. With anchors and
    // pivot at zero the last two are a plain rectangle: left covers x 100 to 300 and right x 500
    // to 700, both y 100 to 200. So (150, 150) hits left, (550, 150) hits right and (700, 700)
    // hits neither.
    const Placement left{{0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 100}};
    const Placement right{{0, 0}, {0, 0}, {0, 0}, {500, 100}, {200, 100}};
};

TEST_F(UiEventsTest, TopmostControlTakesThePress) {
    int below = 0, above = 0;
    CountingButton("below", left, &below);
    // Covers x 150 to 350 and so shares 150 to 300 with the first button: x 200 lies in both, x
    // 120 in the first alone.
    CountingButton("above", {{0, 0}, {0, 0}, {0, 0}, {150, 100}, {200, 100}}, &above);
    Tap({200, 150});  // where they overlap: the later sibling is on top
    EXPECT_EQ(below, 0);
    EXPECT_EQ(above, 1);
    Tap({120, 150});  // only the lower one is there
    EXPECT_EQ(below, 1);
    EXPECT_EQ(above, 1);
}

TEST_F(UiEventsTest, GraphicsThatAreNotTargetsDoNotBlock) {
    int clicks = 0;
    CountingButton("button", left, &clicks);
    GameObject* label = Element("label", nullptr, left);
    label->AddComponent<Text>()->SetText("Play");  // labels are not raycast targets
    Tap({150, 150});
    EXPECT_EQ(clicks, 1);

    // The cover has no click listener, yet it takes the press, so the count stays at 1.
    label->AddComponent<Image>()->SetRaycastTarget(true);  // an opaque cover is
    Tap({150, 150});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiEventsTest, HigherSortingOrderCanvasIsOnTop) {
    int back = 0, front = 0;
    GameObject* overlay = GameObject::Create("Overlay");
    overlay->AddComponent<Canvas>()->SetSortingOrder(5);
    // Made first, but drawn over the main canvas.
    CountingButton("front", left, &front, overlay);
    // This button is made last, so creation order alone would put it on top; the overlay's sorting
    // order of 5 has to outrank that.
    CountingButton("back", left, &back);
    Tap({150, 150});
    EXPECT_EQ(front, 1);
    EXPECT_EQ(back, 0);
}

TEST_F(UiEventsTest, ClickFiresOnlyOnReleaseOverThePressedElement) {
    int a = 0, b = 0;
    CountingButton("a", left, &a);
    CountingButton("b", right, &b);

    Press({150, 150});
    EXPECT_EQ(a, 0) << "no click on press";
    Release({150, 150});
    EXPECT_EQ(a, 1);

    Press({150, 150});
    MoveTo({550, 150});
    Release({550, 150});  // pressed a, released over b
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);

    Press({150, 150});
    MoveTo({700, 700});
    // The place of the release decides the click, not whether the pointer stayed on the button in
    // between.
    MoveTo({160, 150});  // left and came back
    Release({160, 150});
    EXPECT_EQ(a, 2);

    Press({700, 700});  // pressed on nothing
    MoveTo({150, 150});
    Release({150, 150});
    EXPECT_EQ(a, 2);
}

TEST_F(UiEventsTest, ATapWithinOneFrameClicks) {
    int clicks = 0;
    CountingButton("a", left, &clicks);
    // Both flags are set on one sample, so press and release arrive in the same frame. Handling
    // just one of them per frame would lose the click.
    input.pointers.push_back({0, {150, 150}, true, true});
    Frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiEventsTest, DisabledButtonIgnoresClicksAndStillCoversWhatIsBelow) {
    int below = 0, clicks = 0;
    CountingButton("below", left, &below);
    // Same rectangle as the first button and made later, so it lies on top.
    Button* b = CountingButton("button", left, &clicks);
    b->SetInteractable(false);
    Tap({150, 150});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(below, 0);
    EXPECT_EQ(b->state(), Selectable::State::Disabled);
    EXPECT_EQ(b->targetGraphic()->stateTint(), b->colors().disabled);

    b->SetInteractable(true);
    Tap({150, 150});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiEventsTest, HiddenButtonLetsThePressThrough) {
    int below = 0, clicks = 0;
    CountingButton("below", left, &below);
    Button* b = CountingButton("button", left, &clicks);
    // Unlike a disabled button, an inactive one no longer takes part in the hit test.
    b->gameObject()->SetActive(false);
    Tap({150, 150});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(below, 1);
}

TEST_F(UiEventsTest, PressedLookShowsWhileHeldOverTheButton) {
    int clicks = 0;
    Button* b = CountingButton("a", left, &clicks);
    Graphic* g = b->targetGraphic();
    Press({150, 150});
    EXPECT_EQ(b->state(), Selectable::State::Pressed);
    EXPECT_EQ(g->stateTint(), b->colors().pressed);
    // Leaving the button drops the pressed look while the pointer is still down, but the press is
    // remembered: coming back shows Pressed again.
    MoveTo({700, 700});
    EXPECT_EQ(b->state(), Selectable::State::Normal);
    MoveTo({150, 150});
    EXPECT_EQ(b->state(), Selectable::State::Pressed);
    Release({150, 150});
    EXPECT_EQ(g->stateTint(), b->colors().normal);

    // Sprite swap changes the sprite drawn, not the one the game set.
    auto* image = static_cast<Image*>(g);
    // The cast above is unchecked and relies on the button's target graphic being an Image.
    image->SetSprite("UI/ButtonRound");
    b->SetTransition(Selectable::Transition::SpriteSwap);
    b->SetPressedSprite("UI/ButtonRoundPressed");
    Press({150, 150});
    EXPECT_EQ(image->activeSprite(), "UI/ButtonRoundPressed");
    EXPECT_EQ(image->sprite(), "UI/ButtonRound");
    Release({150, 150});
    EXPECT_EQ(image->activeSprite(), "UI/ButtonRound");
}

TEST_F(UiEventsTest, ListenersKeepTheirBoundArgumentsAndInvokeRunsThem) {
    std::vector<int> chosen;
    GameObject* panel =
        Element("MapContent", nullptr, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {1000, 100}});
    for (int i = 0; i < 4; ++i) {
        auto* b =
            Control<Button>("map", panel, {{0, 0}, {0, 0}, {0, 0}, {i * 200.0f, 0}, {150, 100}});
        // The index is captured by value because the loop variable is gone when the listener runs.
        // Buttons start at x = i * 200 and are 150 wide, so x 450 falls in 400 to 550 and yields
        // 2.
        b->onClick().AddListener([&chosen, i] { chosen.push_back(i); });
    }
    Tap({450, 50});
    EXPECT_EQ(chosen, std::vector<int>{2});

    auto* third = panel->GetChild(3)->GetComponent<Button>();
    // Runs the listeners without any pointer, so 3 is added. This button covers x 600 to 750,
    // which is where the tap at 650 lands once its listeners are gone.
    third->Invoke();
    EXPECT_EQ(chosen, (std::vector<int>{2, 3}));
    third->onClick().RemoveAllListeners();
    Tap({650, 50});
    EXPECT_EQ(chosen, (std::vector<int>{2, 3}));
}

TEST_F(UiEventsTest, EachTouchPressesOnItsOwn) {
    int a = 0, b = 0;
    CountingButton("a", left, &a);
    CountingButton("b", right, &b);
    Press({150, 150}, 0);
    Press({550, 150}, 1);
    // Pointer 0 is still held on a here, so releasing pointer 1 must click b without ending the
    // other press.
    Release({550, 150}, 1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(a, 0);
    Release({150, 150}, 0);
    EXPECT_EQ(a, 1);
}

TEST_F(UiEventsTest, PointerOverInterfaceIsAnsweredPerPointer) {
    Control<Button>("a", nullptr, left);
    input.primaryPosition = {150, 150};
    input.hasPrimaryPosition = true;
    Frame();
    EXPECT_TRUE(ui.IsPointerOverUI()) << "a hovering mouse over a button";
    input.primaryPosition = {900, 900};
    Frame();
    EXPECT_FALSE(ui.IsPointerOverUI());

    Press({150, 150}, 0);
    Press({900, 900}, 1);
    EXPECT_TRUE(ui.IsPointerOverUI(0));
    EXPECT_FALSE(ui.IsPointerOverUI(1));
    EXPECT_FALSE(ui.IsPointerOverUI(7)) << "no such touch";
}

TEST_F(UiEventsTest, TapThatClosesItsPanelStillCountsAsOverTheInterface) {
    GameObject* panel = Element("Panel", nullptr, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}});
    auto* close = Control<Button>("CloseButton", panel, left);
    close->onClick().AddListener([panel] { panel->SetActive(false); });
    Press({150, 150});
    Release({150, 150});
    EXPECT_FALSE(panel->activeSelf());
    // The panel is already inactive, so this answer cannot come from a new hit test; it has to be
    // kept from the release. The next tap at the same point finds nothing there and answers false.
    EXPECT_TRUE(ui.IsPointerOverUI(0)) << "the release that closed it was on the interface";
    Tap({150, 150});
    EXPECT_FALSE(ui.IsPointerOverUI(0));
}

TEST_F(UiEventsTest, DestroyedWhilePressedEndsQuietly) {
    int clicks = 0;
    Button* b = CountingButton("a", left, &clicks);
    Press({150, 150});
    GameObject::Destroy(b->gameObject());
    // Runs the interface while the pointer is still held on a button that is gone. The pointer b
    // must not be used after the destroy.
    Frame();
    Release({150, 150});
    EXPECT_EQ(clicks, 0);
}

}  // namespace
