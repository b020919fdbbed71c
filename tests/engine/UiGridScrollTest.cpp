/*
 * Checks grid placement and scrolling, first each alone and then together as a scrolled list. The
 * grid tests set a constraint, corner, axis and alignment, run a layout and compare each cell with
 * hand-computed offsets. The scroll tests drag, turn the wheel or set a normalized position, and
 * read the result from the content's anchored y. That value is 0 at the top of the list and grows
 * to content height minus view height at the bottom. Both fixtures build their objects in SetUp,
 * and expected values assume a canvas scale of 1 except where a test changes the screen.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiTestFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;
using engine::testing::Placement;
using engine::testing::UiTest;

namespace {

using Grid = GridLayoutGroup;

// One set of grid settings with the cell positions it must give. In the table below a column step
// is 100 + 10 = 110 and a row step 50 + 20 = 70, so the second row starts at 8 + 70 = 78. In the
// centred case the block is 210 x 190 inside 390 x 284 of padded space; half the slack is 90 and
// 47, which puts the first cell at (5 + 90, 8 + 47) = (95, 55).
struct GridCase {
    const char* name;
    Grid::Constraint constraint;
    int count;
    Grid::Corner corner;
    Grid::Axis axis;
    Grid::Alignment alignment;
    // Top-left corner of each cell from the grid's top-left corner, x right and y down.
    std::vector<Vec2> cells;
};

// Five 100 x 50 cells, spacing 10 x 20, padding l 5, r 5, t 8, b 8, in a 400 x 300 grid.
const GridCase kGridCases[] = {
    {"two columns",
     Grid::Constraint::FixedColumnCount,
     2,
     Grid::Corner::UpperLeft,
     Grid::Axis::Horizontal,
     Grid::Alignment::UpperLeft,
     {{5, 8}, {115, 8}, {5, 78}, {115, 78}, {5, 148}}},
    {"two columns from the lower right",
     Grid::Constraint::FixedColumnCount,
     2,
     Grid::Corner::LowerRight,
     Grid::Axis::Horizontal,
     Grid::Alignment::UpperLeft,
     {{115, 148}, {5, 148}, {115, 78}, {5, 78}, {115, 8}}},
    {"as many columns as fit",
     Grid::Constraint::Flexible,
     0,
     Grid::Corner::UpperLeft,
     Grid::Axis::Horizontal,
     Grid::Alignment::UpperLeft,
     {{5, 8}, {115, 8}, {225, 8}, {5, 78}, {115, 78}}},
    {"two rows, filled by columns",
     Grid::Constraint::FixedRowCount,
     2,
     Grid::Corner::UpperLeft,
     Grid::Axis::Vertical,
     Grid::Alignment::UpperLeft,
     {{5, 8}, {5, 78}, {115, 8}, {115, 78}, {225, 8}}},
    {"two columns, centred",
     Grid::Constraint::FixedColumnCount,
     2,
     Grid::Corner::UpperLeft,
     Grid::Axis::Horizontal,
     Grid::Alignment::MiddleCenter,
     {{95, 55}, {205, 55}, {95, 125}, {205, 125}, {95, 195}}},
};

class UiGridTest : public UiTest {
protected:
    void SetUp() override {
        GameObject* g =
            Element("LeftGroup", nullptr, {{0, 0}, {0, 0}, {0, 0}, {200, 100}, {400, 300}});
        grid = g->AddComponent<GridLayoutGroup>();
        grid->SetCellSize({100, 50});
        grid->SetSpacing({10, 20});
        grid->SetPadding({5, 5, 8, 8});
        // The cells start with centred anchors, an odd pivot and a 10 x 10 size, so the expected
        // positions and sizes come out only if the grid overrides all of these.
        for (int i = 0; i < 5; ++i)
            cells.push_back(
                Element("cell", g, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.3f, 0.8f}, {}, {10, 10}}));
    }
    // Screen y runs upwards while the table counts down from the top, so y is the distance between
    // the two top edges. A cell whose top is at 392 in a grid whose top is at 400 gives 8.
    Vec2 CellOffset(GameObject* cell) {
        UiRect gridRect = ScreenRect(grid->gameObject());
        UiRect r = ScreenRect(cell);
        return {r.x - gridRect.x, gridRect.max().y - r.max().y};
    }
    GridLayoutGroup* grid = nullptr;
    std::vector<GameObject*> cells;
};

TEST_F(UiGridTest, CellsArePlacedByConstraintCornerAxisAndAlignment) {
    for (const GridCase& c : kGridCases) {
        SCOPED_TRACE(c.name);
        // The same grid serves every case, so all four settings are replaced each time and none
        // carries over. The flexible case lists a count of 0 and passes 1 instead; its three
        // columns come from the width, since 3 cells and 2 gaps need 320 of the 390 available and
        // a fourth would need 430.
        grid->SetConstraint(c.constraint, c.count > 0 ? c.count : 1);
        grid->SetStartCorner(c.corner);
        grid->SetStartAxis(c.axis);
        grid->SetChildAlignment(c.alignment);
        ui.Layout();
        for (size_t i = 0; i < cells.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(CellOffset(cells[i]).x, c.cells[i].x, 1e-3f);
            EXPECT_NEAR(CellOffset(cells[i]).y, c.cells[i].y, 1e-3f);
            EXPECT_EQ(RectTransform::Of(*cells[i]).size(), (Vec2{100, 50}));
        }
    }
}

TEST_F(UiGridTest, HiddenChildrenGiveUpTheirCellAndResizingRelaysOut) {
    grid->SetConstraint(Grid::Constraint::FixedColumnCount, 2);
    cells[1]->SetActive(false);
    Frame();
    // With the second cell hidden, the third moves up into the second slot of the first row.
    EXPECT_EQ(CellOffset(cells[2]), (Vec2{115, 8}));

    // The interface scale resizes the cells of a recorded grid.
    grid->SetCellSize({100 * 1.16f, 50 * 1.16f});
    Frame();
    EXPECT_NEAR(CellOffset(cells[2]).x, 5 + 116 + 10, 1e-3f);
    EXPECT_NEAR(RectTransform::Of(*cells[0]).size().y, 58, 1e-3f);
    // Four cells are visible, so two columns make two rows: 252 wide and 152 high. Counting the
    // hidden cell would add a third row.
    EXPECT_EQ(grid->PreferredSize(), (Vec2{5 + 116 * 2 + 10 + 5, 8 + 58 * 2 + 20 + 8}));
}

class UiScrollTest : public UiTest {
protected:
    // A 300 x 300 viewport at (100, 100) over a content 1000 units tall, hung from the top.
    void SetUp() override {
        GameObject* view =
            Element("ListMap", nullptr, {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {300, 300}});
        // The content has no graphic of its own, so in the bare view this image is the one graphic
        // a drag can land on.
        view->AddComponent<Image>();
        scroll = view->AddComponent<ScrollRect>();
        GameObject* c = Element("Content", view, {{0, 1}, {1, 1}, {0.5f, 1}, {}, {0, 1000}});
        content = &RectTransform::Of(*c);
        scroll->SetContent(content);
        // Without inertia the content rests where the drag leaves it, so offsets can be compared
        // exactly. The fling test turns it back on.
        scroll->SetInertia(false);
    }
    // The content hangs by its top edge, so a larger value means it has moved up. The range here
    // is 0 to 1000 - 300 = 700.
    float Offset() { return content->anchoredPosition().y; }
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(UiScrollTest, DraggingMovesTheContentWithinItsEnds) {
    Drag({250, 150}, {250, 350});
    EXPECT_NEAR(Offset(), 200, 1e-3f);
    Drag({250, 150}, {250, 1050});
    EXPECT_NEAR(Offset(), 700, 1e-3f) << "the bottom of the content stops at the bottom";
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-5f);
    // A drag has to start inside the view, y 100 to 400, so one stroke covers 280. Three make 840,
    // more than the 700 needed to reach the top.
    Drag({250, 390}, {250, 110});
    Drag({250, 390}, {250, 110});
    Drag({250, 390}, {250, 110});
    EXPECT_NEAR(Offset(), 0, 1e-3f) << "the top stops at the top";
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-5f);
    Drag({150, 250}, {390, 250});
    EXPECT_NEAR(content->anchoredPosition().x, 0, 1e-3f) << "not a horizontal view";
}

TEST_F(UiScrollTest, WheelAndNormalizedPositionScroll) {
    input.primaryPosition = {250, 250};
    input.hasPrimaryPosition = true;
    input.wheel = -2;  // towards the user: further down the list
    Frame();
    EXPECT_NEAR(Offset(), 2 * scroll->scrollSensitivity(), 1e-3f);
    // Far more than the distance left, so the offset has to be clamped at 0.
    input.wheel = 50;
    Frame();
    EXPECT_NEAR(Offset(), 0, 1e-3f);
    input.primaryPosition = {700, 700};
    input.wheel = -2;  // not over the view
    Frame();
    EXPECT_NEAR(Offset(), 0, 1e-3f);

    scroll->SetVerticalNormalizedPosition(0.5f);
    // Position 1 is the top and 0 the bottom, so 0.5 gives (1 - 0.5) * 700 = 350.
    EXPECT_NEAR(Offset(), 350, 1e-3f);
}

TEST_F(UiScrollTest, ContentSmallerThanTheViewStaysAtItsPivot) {
    // At 200 units the content is shorter than the 300-unit view, so there is no range to scroll
    // in either direction.
    content->SetSizeDelta({0, 200});
    Drag({250, 150}, {250, 350});
    EXPECT_NEAR(Offset(), 0, 1e-3f);
    Drag({250, 350}, {250, 150});
    EXPECT_NEAR(Offset(), 0, 1e-3f);
}

TEST_F(UiScrollTest, DragDistancesFollowTheCanvasScale) {
    Screen(1280, 960);
    UiRect view = ScreenRect(scroll->gameObject());
    // The start is taken from the view's rectangle on screen because the smaller scale has moved
    // it. At scale 960 / 1080 a drag of 200 pixels is 225 canvas units.
    Vec2 from{view.center().x, view.y + 20};
    Drag(from, from + Vec2{0, 200});
    EXPECT_NEAR(Offset(), 200 * 1080.0f / 960.0f, 1e-2f);
}

TEST_F(UiScrollTest, AFittedGridListScrollsToItsLastRow) {
    // Fifty map slots, two to a row, 100 tall with 10 between rows and 10 of padding.
    auto* grid = content->gameObject()->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({140, 100});
    grid->SetSpacing({10, 10});
    grid->SetPadding({5, 5, 10, 10});
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount, 2);
    // Takes the content's height from the grid's preferred size, replacing the 1000 given in
    // SetUp: 25 rows and 24 gaps make 2760.
    content->gameObject()->AddComponent<ContentSizeFitter>();
    std::vector<GameObject*> slots;
    for (int i = 0; i < 50; ++i) slots.push_back(Element("MapButton", content->gameObject()));
    Frame();
    EXPECT_NEAR(content->size().y, 10 + 25 * 100 + 24 * 10 + 10, 1e-3f);

    // Scrolls to the far end of the fitted height, offset 2760 - 300 = 2460.
    scroll->SetVerticalNormalizedPosition(0);
    Frame();
    UiRect last = ScreenRect(slots.back());
    EXPECT_NEAR(last.y, 100 + 10, 1e-3f) << "the last row sits on the bottom padding";
    EXPECT_NEAR(last.max().x, 100 + 5 + 290, 1e-3f);

    // Hiding slots shrinks the list.
    for (int i = 10; i < 50; ++i) slots[i]->SetActive(false);
    // Ten slots leave five rows and a height of 560. The old offset of 2460 is then past the end
    // and must be pulled back to 260.
    Frame();
    EXPECT_NEAR(content->size().y, 10 + 5 * 100 + 4 * 10 + 10, 1e-3f);
    EXPECT_NEAR(Offset(), 560 - 300, 1e-3f) << "scrolled back to the new end";
}

TEST_F(UiScrollTest, ButtonsInTheContentClickOnTapsButNotOnDrags) {
    int clicks = 0;
    auto* button = Control<Button>("map", content->gameObject(),
                                   {{0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {-20, 100}});
    button->onClick().AddListener([&] { ++clicks; });
    // The button's top is 10 below the view's top at 400, so it covers y 290 to 390.
    Tap({250, 340});
    EXPECT_EQ(clicks, 1);

    Drag({250, 340}, {250, 380});  // past the drag threshold: a scroll
    EXPECT_EQ(clicks, 1);
    EXPECT_NEAR(Offset(), 40, 1e-3f);
    // The content has moved up by 40, so the button now covers y 330 to 430 and the point is still
    // on it.
    Drag({250, 340}, {250, 345});  // a wobble under the threshold is still a tap
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiScrollTest, ContentOutsideTheViewIsClippedForPresses) {
    int clicks = 0;
    // Rows 300..400 under the top of the content: below the viewport, at y 0..100.
    auto* button = Control<Button>("far", content->gameObject(),
                                   {{0, 1}, {1, 1}, {0.5f, 1}, {0, -300}, {0, 100}});
    button->onClick().AddListener([&] { ++clicks; });
    Tap({250, 50});  // where the button is, below the view
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(ui.IsPointerOverUI(0));
    // The drag starts on the view itself and moves the content up by 200, and the button with it.
    Drag({250, 120}, {250, 320});  // bring it into view, at y 200..300
    Tap({250, 250});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiScrollTest, AReleasedFlingGlidesToAStopInsideTheEnds) {
    scroll->SetInertia(true);
    Press({250, 110});
    // Four moves of 40 units build up the speed that the release hands on to the glide.
    for (int i = 1; i <= 4; ++i) MoveTo({250, 110 + 40.0f * i});
    Release({250, 270});
    float atRelease = Offset();
    Frame();
    EXPECT_GT(Offset(), atRelease) << "keeps moving after the release";
    for (int i = 0; i < 600; ++i) Frame();
    // An exact zero, so the glide has to end and not merely fade towards a stop; the extra frame
    // below confirms that nothing creeps on.
    EXPECT_EQ(scroll->velocity(), Vec2{});
    EXPECT_LE(Offset(), 700 + 1e-3f);
    float rest = Offset();
    Frame();
    EXPECT_EQ(Offset(), rest);
}

}  // namespace
