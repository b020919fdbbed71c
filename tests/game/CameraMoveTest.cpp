/*
 * Feeds fingers, wheel notches and keys to the camera and checks how the holder pans, how the view
 * zooms and how the map's borders hold it in. CameraMoveRig supplies the gestures: BuildAndLoad
 * sets up a camera with borders, Drag and Pinch play input over several frames, and the tests
 * compare the holder's position and the camera's size afterwards. Borders exist only once a map is
 * loaded, so that step comes before anything that expects a clamp. Expected numbers assume the
 * rig's fixed frame time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/game/CameraTestRig.h"

using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kLeftBorder = -60;
constexpr float kRightBorder = 140;
constexpr float kWide = 1820 / 1080.0f;
const Vec2 kPress{900, 540};

class CameraMoveRig : protected CameraRig {
protected:
    // Holder at height 10 with the start size 30: the view may range over y in [-40, 40].
    void BuildAndLoad(const CameraSetup& setup = {}) {
        Build(setup);
        LoadMap(kLeftBorder, kRightBorder);
        Frame();
    }

    // Presses, then moves the finger by `perFrame` every frame; the holder's move each frame.
    std::vector<Vec2> Drag(Vec2 perFrame, int frames) {
        // Gives the press a frame of its own before the finger moves. The finger is still down on
        // return, so call Release before starting another press. Steps come out opposite to the
        // finger: pulling the world right moves the camera left.
        input().InjectPointerDown(kPress.x, kPress.y);
        Frame();
        std::vector<Vec2> steps;
        for (int i = 1; i <= frames; ++i) {
            Vec2 at = kPress + perFrame * float(i);
            Vec3 before = holder->position();
            input().InjectPointerMove(at.x, at.y);
            Frame();
            steps.push_back((holder->position() - before).xy());
        }
        return steps;
    }
    void Release() {
        // Lifts at the pointer's last place, so the release adds no finger movement of its own.
        input().InjectPointerUp(input().PointerPosition().x, input().PointerPosition().y);
        Frame();
    }

    // Two fingers on a horizontal line, `from` pixels apart, move to `to` apart in one frame.
    void Pinch(float from, float to) {
        // The fingers spread evenly about the middle of a 1820 by 1080 screen, so the zoom pivots
        // on the view's centre and does not shift it by itself. The start and the move need
        // separate frames, because the zoom comes from the change in distance between them.
        Vec2 c{910, 540};
        input().InjectTouch(0, c.x - from / 2, c.y, engine::TouchPhase::Began);
        input().InjectTouch(1, c.x + from / 2, c.y, engine::TouchPhase::Began);
        Frame();
        input().InjectTouch(0, c.x - to / 2, c.y, engine::TouchPhase::Moved);
        input().InjectTouch(1, c.x + to / 2, c.y, engine::TouchPhase::Moved);
        Frame();
        input().InjectTouch(0, c.x - to / 2, c.y, engine::TouchPhase::Ended);
        input().InjectTouch(1, c.x + to / 2, c.y, engine::TouchPhase::Ended);
        Frame();
    }

    void ExpectViewInsideBorders(const char* when) {
        constexpr float kEps = 1e-3f;
        EXPECT_GE(ViewMin().x, kLeftBorder - kEps) << when;
        EXPECT_LE(ViewMax().x, kRightBorder + kEps) << when;
        // These height limits belong to the default setup: top 10 + 30 = 40, mirrored to -40. A
        // setup with another height or size needs other numbers.
        EXPECT_GE(ViewMin().y, -40 - kEps) << when;
        EXPECT_LE(ViewMax().y, 40 + kEps) << when;
    }
};

// ---- Clamp ---------------------------------------------------------------------------------

class CameraClampTest : public ::testing::TestWithParam<float>, protected CameraMoveRig {};

TEST_P(CameraClampTest, KeepsTheViewInsideTheBordersAtEveryZoom) {
    BuildAndLoad();
    float size = GetParam();
    CameraManager::SetCameraOthographicSize(size);
    // Sides, top and bottom, and two corners. An x of 40 is the middle between the borders, so
    // those places test the height limits alone. At size 40 the view is exactly as tall as the
    // range of 80, which leaves y = 0 as the only height allowed.
    const Vec2 kPlaces[] = {{-500, 0}, {500, 0}, {40, 500}, {40, -500}, {-500, 500}, {500, -500}};
    for (Vec2 p : kPlaces) {
        holder->SetPosition({p.x, p.y, -10});
        move->ClampCameraPosition();
        std::string where = "size " + std::to_string(size) + " from (" + std::to_string(p.x) +
                            ", " + std::to_string(p.y) + ")";
        ExpectViewInsideBorders(where.c_str());
        EXPECT_FLOAT_EQ(holder->position().z, -10);
        // Pushed against the border it came from, not merely somewhere inside.
        if (p.x < 0) {
            EXPECT_NEAR(ViewMin().x, kLeftBorder, 1e-3) << where;
        } else if (p.x > 100) {
            EXPECT_NEAR(ViewMax().x, kRightBorder, 1e-3) << where;
        }
    }
    // A view already inside is left where it is.
    holder->SetPosition({40, 0, -10});
    move->ClampCameraPosition();
    EXPECT_EQ(holder->position(), (Vec3{40, 0, -10}));
}

INSTANTIATE_TEST_SUITE_P(Zooms, CameraClampTest, ::testing::Values(20.0f, 26.5f, 30.0f, 40.0f));

class CameraLimitTest : public ::testing::Test, protected CameraMoveRig {};

TEST_F(CameraLimitTest, AViewLargerThanTheLimitsRestsOnTheLowerOneInsteadOfFlipping) {
    // Holder at height 0 with start size 30: at size 40 the view is taller than [-30, 30],
    // and a map 40 wide is narrower than it.
    Build({1820, 1080, {0, 0, -10}, 30});
    LoadMap(-20, 20);
    CameraManager::SetCameraOthographicSize(40);
    // Repeated calls must agree. If each call pushed the view off the limit it currently broke, it
    // would jump between the lower and the upper one.
    for (int i = 0; i < 3; ++i) {
        move->ClampCameraPosition();
        EXPECT_NEAR(ViewMin().x, -20, 1e-3) << "call " << i;
        EXPECT_NEAR(ViewMin().y, -30, 1e-3) << "call " << i;
    }
    auto steps = Drag({30, 20}, 10);
    for (Vec2 s : steps) EXPECT_EQ(s, (Vec2{0, 0}));
}

TEST_F(CameraLimitTest, NothingIsClampedBeforeAMapHasSetTheBorders) {
    Build();
    // At x 250 the view would lie beyond the right border of the usual map, so a clamp that used
    // leftover or default borders would show as a move.
    holder->SetPosition({250, 3, -10});
    move->ClampCameraPosition();
    Pinch(300, 200);
    EXPECT_EQ(holder->position(), (Vec3{250, 3, -10}));
}

class CameraLoadTest : public ::testing::TestWithParam<CameraSetup>, protected CameraMoveRig {};

TEST_P(CameraLoadTest, AFreshMapIsSeenFromItsLeftBorderAtTheStartSize) {
    const CameraSetup& s = GetParam();
    Build(s);
    LoadMap(kLeftBorder, kRightBorder);
    // Spoils the zoom, which stops at 20, and then the position, so the next load has both to
    // restore. With size 30 on the 1820 by 1080 screen the holder must land at x = -33 + 50.6 =
    // 17.6.
    Pinch(200, 600);
    holder->SetPosition({90, 0, s.holder.z});

    LoadMap(-33, 210);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), s.size);
    EXPECT_NEAR(manager->GetCameraLeftEdgePos().x, -33, 1e-3);
    EXPECT_NEAR(holder->position().y, s.holder.y, 1e-4);
    EXPECT_FALSE(move->blockCameraMove);
}

INSTANTIATE_TEST_SUITE_P(Aspects, CameraLoadTest,
                         ::testing::Values(CameraSetup{1820, 1080, {0, 10, -10}, 30},
                                           CameraSetup{1080, 1920, {0, 5, -10}, 25},
                                           CameraSetup{2400, 1080, {0, 0, -10}, 35},
                                           CameraSetup{1820, 1080, {0, -6, -10}, 30}));

// ---- One-finger pan ------------------------------------------------------------------------

class CameraPanTest : public ::testing::Test, protected CameraMoveRig {
protected:
    void SetUp() override {
        BuildAndLoad();
        // Midway between the side borders and between the height limits, so the drags here are not
        // cut short by the clamp.
        holder->SetPosition({40, 0, -10});
    }
    // The holder's move in a frame where the finger moved `pixels` at speed factor `speed`.
    static float StepFor(float pixels, float speed, float size) {
        // At size 30 and full speed, 10 pixels give 1/60 × 10 × 4.5 × 40/30 × 0.6 = 0.6 units a
        // frame. At size 20 the zoom factor is 2 instead of 1.33, which makes it 0.9.
        return kFrame * pixels * speed * (40 / size) * 0.6f;
    }
};

TEST_F(CameraPanTest, FollowsTheFingerFasterAsTheDragGoesOn) {
    auto steps = Drag({10, 3}, 30);
    ASSERT_EQ(steps.size(), 30u);
    // The speed factor starts at its slowest (no finger was down before) and climbs by
    // 4 × 3 per second: 0.7 after the first moving frame, 4.5 from the twentieth on.
    EXPECT_NEAR(steps[0].x, -StepFor(10, 0.7f, 30), 1e-4);
    EXPECT_NEAR(steps[0].y, -StepFor(3, 0.7f, 30), 1e-4);
    // Index 18 is the nineteenth moving frame, with a factor of 0.5 + 19 × 0.2 = 4.3, so each step
    // up to there is still longer than the one before. Index 19 reaches the ceiling of 4.5.
    for (int i = 1; i < 19; ++i) EXPECT_LT(steps[i].x, steps[i - 1].x) << "frame " << i;
    for (int i = 19; i < 30; ++i) EXPECT_NEAR(steps[i].x, -StepFor(10, 4.5f, 30), 1e-4);
    EXPECT_FLOAT_EQ(move->dragSpeed, 4.5f);
}

TEST_F(CameraPanTest, ZoomedInItPansFaster) {
    Pinch(200, 200 + 10 / 0.065f);  // to size 20
    ASSERT_NEAR(camera->orthographicSize(), 20, 1e-3);
    auto steps = Drag({10, 0}, 25);
    EXPECT_NEAR(steps.back().x, -StepFor(10, 4.5f, 20), 1e-4);
}

TEST_F(CameraPanTest, AMapLoadBringsThePanSpeedBackToTheStartSize) {
    Pinch(200, 200 + 10 / 0.065f);
    LoadMap(kLeftBorder, kRightBorder);
    // The load left the view on the left border, where a drag to the right could not move it any
    // further.
    holder->SetPosition({40, 0, -10});
    auto steps = Drag({10, 0}, 25);
    EXPECT_NEAR(steps.back().x, -StepFor(10, 4.5f, 30), 1e-4);
}

struct StepCase {
    Vec2 perFrame;
    bool pans;
};

class CameraPanThresholdTest : public ::testing::TestWithParam<StepCase>,
                               protected CameraMoveRig {};

// The squared move has to be above 5 pixels: (2, 1) gives exactly 5 and is ignored, (2, 2) gives 8
// and pans. Ignored moves must also leave the speed factor at its slowest, 0.5.
TEST_P(CameraPanThresholdTest, SmallFingerMovesNeitherPanNorSpeedUp) {
    BuildAndLoad();
    holder->SetPosition({40, 0, -10});
    const StepCase& c = GetParam();
    auto steps = Drag(c.perFrame, 10);
    bool moved = false;
    for (Vec2 s : steps) moved = moved || s.LengthSquared() > 0;
    EXPECT_EQ(moved, c.pans);
    if (!c.pans) {
        EXPECT_FLOAT_EQ(move->dragSpeed, 0.5f);
    }
}

// Squared pixel moves of 4, 5, 5, 8 and 9.
INSTANTIATE_TEST_SUITE_P(Steps, CameraPanThresholdTest,
                         ::testing::Values(StepCase{{2, 0}, false}, StepCase{{2, 1}, false},
                                           StepCase{{-1, -2}, false}, StepCase{{2, 2}, true},
                                           StepCase{{0, -3}, true}));

TEST_F(CameraPanTest, LiftingOrAddingAFingerDropsTheSpeedFactor) {
    Drag({10, 0}, 25);
    ASSERT_FLOAT_EQ(move->dragSpeed, 4.5f);
    Release();
    EXPECT_FLOAT_EQ(move->dragSpeed, 4.5f);  // the lifting finger still counts in its frame
    Frame();
    EXPECT_FLOAT_EQ(move->dragSpeed, 0.5f);

    Drag({10, 0}, 25);
    ASSERT_FLOAT_EQ(move->dragSpeed, 4.5f);
    Vec3 before = holder->position();
    // The pointer swings 500 pixels about the new finger, keeping their distance: no zoom.
    const Vec2 finger{100, 100}, from = input().PointerPosition() - finger;
    // A chord of length 500 on a circle of radius r spans an angle of 2 × asin(250 / r). The
    // pointer is (1050, 440) from the new finger, so r is about 1138 and the turn about 25°.
    // Rotating keeps r, so a pan that wrongly went on would be the only thing able to move the
    // view.
    const float turn = 2 * std::asin(250 / from.Length());
    const Vec2 to{from.x * std::cos(turn) - from.y * std::sin(turn),
                  from.x * std::sin(turn) + from.y * std::cos(turn)};
    input().InjectTouch(5, finger.x, finger.y, engine::TouchPhase::Began);
    input().InjectPointerMove(finger.x + to.x, finger.y + to.y);
    Frame();
    EXPECT_FLOAT_EQ(move->dragSpeed, 0.5f);
    EXPECT_EQ(holder->position(), before);
}

TEST_F(CameraPanTest, APointerWithNoFingerDownNeverPans) {
    Vec3 before = holder->position();
    for (int i = 1; i <= 20; ++i) {
        input().InjectPointerMove(kPress.x + 15.0f * float(i), kPress.y);
        Frame();
    }
    EXPECT_EQ(holder->position(), before);
}

TEST_F(CameraPanTest, ABlockedCameraDoesNotPanButStillZooms) {
    move->blockCameraMove = true;
    Vec3 before = holder->position();
    Drag({12, 5}, 20);
    EXPECT_EQ(holder->position(), before);
    EXPECT_FLOAT_EQ(move->dragSpeed, 0.5f);
    Release();
    Pinch(300, 200);
    // The distance shrank by 100 pixels at 0.065 each: 30 + 6.5.
    EXPECT_NEAR(camera->orthographicSize(), 36.5f, 1e-3);
}

// ---- Hold-to-drag --------------------------------------------------------------------------

struct HoldCase {
    const char* name;
    // Up to 5 pixels still counts as holding still, as (3, -4) shows; 6 does not.
    Vec2 earlyMove;  // where the finger is, from the press, until 0.085 s have passed
    bool pans;
};

class CameraHoldToDragTest : public ::testing::TestWithParam<HoldCase>, protected CameraMoveRig {};

TEST_P(CameraHoldToDragTest, APressPansOnlyIfHeldStillUntilTheDeadline) {
    BuildAndLoad();
    holder->SetPosition({40, 0, -10});
    move->holdToDragCamera = true;
    const HoldCase& c = GetParam();
    Vec3 start = holder->position();

    input().InjectPointerDown(kPress.x, kPress.y);
    Frame();
    Vec2 early = kPress + c.earlyMove;
    input().InjectPointerMove(early.x, early.y);
    // The deadline falls in the sixth frame after the press (0.1 s); until then nothing pans.
    for (int i = 0; i < 6; ++i) {
        Frame();
        EXPECT_EQ(holder->position(), start) << "frame " << i;
    }
    for (int i = 1; i <= 20; ++i) {
        input().InjectPointerMove(early.x + 10.0f * float(i), early.y);
        Frame();
    }
    EXPECT_EQ(holder->position().x < start.x, c.pans);

    // The next press decides afresh.
    Release();
    input().InjectPointerDown(kPress.x, kPress.y);
    for (int i = 1; i <= 30; ++i) {
        Frame();
        // Stays still for eight frames, past the deadline, before dragging. In the cases that were
        // refused above, the holder is still at its start, so the shift checked below can only
        // come from this second press.
        if (i > 8) input().InjectPointerMove(kPress.x + 10.0f * float(i - 8), kPress.y);
    }
    EXPECT_LT(holder->position().x, start.x);
}

INSTANTIATE_TEST_SUITE_P(Presses, CameraHoldToDragTest,
                         ::testing::Values(HoldCase{"Still", {0, 0}, true},
                                           HoldCase{"Nudged", {4, 0}, true},
                                           HoldCase{"FivePixels", {3, -4}, true},
                                           HoldCase{"MovedAway", {6, 0}, false},
                                           HoldCase{"DraggedDown", {0, -8}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Pinch zoom ----------------------------------------------------------------------------

struct PinchCase {
    float startSize;
    float from, to;  // finger distance, pixels
    float size;
};

class CameraPinchTest : public ::testing::TestWithParam<PinchCase>, protected CameraMoveRig {};

TEST_P(CameraPinchTest, ClosingFingersZoomOutWithinTwentyAndForty) {
    BuildAndLoad();
    const PinchCase& c = GetParam();
    CameraManager::SetCameraOthographicSize(c.startSize);
    // Puts the view's left edge exactly on the border, so any zoom out has to be pushed back in.
    // From size 30 to 36.5 the half width grows from 50.6 to 61.5, and the holder must move right
    // by about 11.
    holder->SetPosition({kLeftBorder + c.startSize * kWide, 0, -10});
    Pinch(c.from, c.to);
    EXPECT_NEAR(camera->orthographicSize(), c.size, 1e-3);
    EXPECT_NEAR(CameraManager::cameraHalfHeight, c.size, 1e-3);
    EXPECT_NEAR(CameraManager::cameraHalfWidth, c.size * kWide, 1e-3);
    ExpectViewInsideBorders("after the pinch");
}

INSTANTIATE_TEST_SUITE_P(Pinches, CameraPinchTest,
                         ::testing::Values(PinchCase{30, 200, 300, 23.5f},
                                           PinchCase{30, 300, 200, 36.5f},
                                           PinchCase{40, 300, 200, 40}, PinchCase{20, 200, 300, 20},
                                           PinchCase{25, 100, 900, 20}, PinchCase{21, 900, 100, 40},
                                           PinchCase{30, 400, 400, 30}));

// A broken pointer or wheel reading is refused; the view stays where it was and still pans.
TEST_F(CameraPanTest, NonFiniteFingersAndWheelsNeverMakeTheViewNonFinite) {
    const float nan = std::nanf(""), inf = INFINITY;
    Drag({10, 0}, 20);
    Vec3 before = holder->position();
    // The finger is still down from the drag, so these readings arrive in the middle of a pan. A
    // NaN that got into the holder's position would spread to whatever is computed from it later.
    for (Vec2 wild : {Vec2{nan, 540}, Vec2{inf, 540}, Vec2{900, -inf}}) {
        input().InjectPointerMove(wild.x, wild.y);
        Frame();
    }
    for (float notches : {nan, inf}) {
        input().InjectWheel(notches);
        Frame();
    }
    EXPECT_EQ(holder->position(), before);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 30);
    Release();
    Drag({10, 0}, 20);
    EXPECT_LT(holder->position().x, before.x) << "the next drag pans as usual";
}

TEST_F(CameraPanTest, TheWheelAndPlusMinusZoomLikeAPinch) {
    input().InjectWheel(1);
    Frame();
    EXPECT_NEAR(camera->orthographicSize(), 30 - 40 * 0.065f, 1e-3);
    // One notch counts as 40 pixels of pinch, or 2.6 in size. The wheel brings 30 to 27.4, the
    // minus key must bring it back to 30, and the last notch out ends at 32.6. The key is released
    // before the next frame so that it acts once.
    input().InjectKey(SDL_SCANCODE_KP_MINUS, true);
    Frame();
    input().InjectKey(SDL_SCANCODE_KP_MINUS, false);
    input().InjectWheel(-1);
    Frame();
    EXPECT_NEAR(camera->orthographicSize(), 30 + 40 * 0.065f, 1e-3);
}

// The world point under the pointer (the wheel) or between the fingers (a pinch) stays there
// while the view zooms, so zooming in on a house keeps it on screen.
struct PivotCase {
    const char* name;
    Vec2 pivot;
    bool pinch;
    float notches;  // wheel notches when not a pinch
    float size;
};

class CameraZoomPivotTest : public ::testing::TestWithParam<PivotCase>, protected CameraMoveRig {};

TEST_P(CameraZoomPivotTest, KeepsTheWorldPointUnderThePivot) {
    const PivotCase& c = GetParam();
    BuildAndLoad();
    holder->SetPosition({40, 0, -10});
    const Vec2 under = camera->ScreenToWorldPoint({c.pivot, 0}).xy();
    if (c.pinch) {
        // The fingers move apart by the same amount on both sides, which keeps their midpoint on
        // the pivot.
        input().InjectTouch(0, c.pivot.x - 100, c.pivot.y, engine::TouchPhase::Began);
        input().InjectTouch(1, c.pivot.x + 100, c.pivot.y, engine::TouchPhase::Began);
        Frame();
        input().InjectTouch(0, c.pivot.x - 150, c.pivot.y, engine::TouchPhase::Moved);
        input().InjectTouch(1, c.pivot.x + 150, c.pivot.y, engine::TouchPhase::Moved);
        Frame();
    } else {
        input().InjectPointerMove(c.pivot.x, c.pivot.y);
        input().InjectWheel(c.notches);
        Frame();
    }
    EXPECT_NEAR(camera->orthographicSize(), c.size, 1e-3);
    const Vec2 now = camera->ScreenToWorldPoint({c.pivot, 0}).xy();
    // To hold the point, the camera must shift as it zooms. For the wheel at pixel 300, 610 left
    // of the middle, the point lies 33.9 units from the centre at size 30 but 30.9 at 27.4, so the
    // holder moves left by about 2.9.
    EXPECT_NEAR(now.x, under.x, 1e-3);
    EXPECT_NEAR(now.y, under.y, 1e-3);
    ExpectViewInsideBorders("after the zoom");
}

INSTANTIATE_TEST_SUITE_P(
    Pivots, CameraZoomPivotTest,
    ::testing::Values(PivotCase{"WheelInLowLeft", {300, 200}, false, 1, 30 - 40 * 0.065f},
                      PivotCase{"WheelOutHighRight", {1500, 900}, false, -1, 30 + 40 * 0.065f},
                      PivotCase{"PinchInOffCentre", {400, 700}, true, 0, 30 - 100 * 0.065f}),
    [](const auto& info) { return std::string(info.param.name); });

// At the left border the clamp wins: zooming out about a point on the right keeps the view's
// left edge on the border instead of showing what lies beyond it.
TEST_F(CameraPanTest, ZoomingOutAgainstABorderStaysOnTheBorder) {
    holder->SetPosition({kLeftBorder + 30 * kWide, 0, -10});
    // Pixel 1700 is 790 right of the middle. Zooming from 30 to 35.2 about it would shift the
    // holder left by 7.6 and widen the view by 8.8 on each side, putting the left edge near -76;
    // the clamp has to bring it back to -60.
    input().InjectPointerMove(1700, 540);
    input().InjectWheel(-2);
    Frame();
    EXPECT_NEAR(camera->orthographicSize(), 30 + 80 * 0.065f, 1e-3);
    EXPECT_NEAR(ViewMin().x, kLeftBorder, 1e-3);
    ExpectViewInsideBorders("after the zoom");
}

}  // namespace
