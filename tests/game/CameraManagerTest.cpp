/*
 * Drives a camera manager frame by frame and checks the view it reports, its reset, its shakes and
 * the taps it passes to blocks. The fixtures take their scene from CameraRig, so a test calls
 * Build first, then moves the holder, zooms or injects input, and steps with Frame. Zoom half
 * sizes, the tap mask and the closed-tabs hook are static members of CameraManager rather than
 * state of one camera. Shakes are followed through a light flag, a heavy flag and the number of
 * running tweens.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/resources/Instantiate.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/world/IClickableBlock.h"
#include "tests/game/CameraTestRig.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

void ExpectNear(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
}

// ---- Start placement and edge points -------------------------------------------------------

class CameraEdgeTest : public ::testing::TestWithParam<CameraSetup>, protected CameraRig {};

TEST_P(CameraEdgeTest, RecordsTheStartViewAndFindsTheScreenEdges) {
    const CameraSetup& s = GetParam();
    Build(s);
    float aspect = float(s.screenWidth) / float(s.screenHeight);
    // The top edge is the holder's height plus the half height: 10 + 30 = 40 for the first setup.
    // The bottom mirrors it to -40, which is lower than the view's own 10 - 30 = -20. For the
    // holder at -4 the top is 26, and the view's own bottom of -34 is lower than -26, so it wins.
    float top = s.holder.y + s.size;

    ExpectNear(manager->GetOriginalCameraPos(), {0, 0}, "camera local position");
    ExpectNear(manager->GetOriginalTopPos(), {s.holder.x, top}, "top");
    // Mirrored about 0, but never above the start view's bottom (a holder that starts low).
    const float bottom = std::min(-top, s.holder.y - s.size);
    ExpectNear(manager->GetOriginalBottomPos(), {s.holder.x, bottom}, "bottom");
    ExpectNear(manager->GetCameraLeftEdgePos(), {s.holder.x - s.size * aspect, s.holder.y},
               "left edge at start");

    // Moved and zoomed: the live edges follow, the start-size points keep the start width.
    Vec3 at = s.holder + Vec3{7, -2, 0};
    holder->SetPosition(at);
    CameraManager::SetCameraOthographicSize(22);
    EXPECT_FLOAT_EQ(CameraManager::cameraHalfHeight, 22);
    EXPECT_NEAR(CameraManager::cameraHalfWidth, 22 * aspect, 1e-4);
    ExpectNear(manager->GetCameraLeftEdgePos(), {at.x - 22 * aspect, at.y}, "left edge");
    ExpectNear(manager->GetCameraTopEdgePos(), {at.x, at.y + 22}, "top edge");
    ExpectNear(manager->GetLeftPosButOriginalSize(), {at.x - s.size * aspect, at.y},
               "left of a start-size view");
    ExpectNear(manager->GetRightPosButOriginalSize(), {at.x + s.size * aspect, at.y},
               "right of a start-size view");
    // The offset above the holder is the recorded top or the start size, whichever is larger. The
    // holder at 10 has moved to 8 and gives 8 + 40 = 48; the one at -4 has a top of 26, so the
    // size of 30 is used and the answer is -6 + 30 = 24.
    ExpectNear(manager->GetTopPosButOriginalSize(), {at.x, at.y + std::max(top, s.size)},
               "top of a start view");

    // Recorded once only.
    manager->SaveOriginalCameraPos();
    ExpectNear(manager->GetOriginalTopPos(), {s.holder.x, top}, "top after a second record");
}

// Pixels count from 0, so the last one covered is w - 1 and w itself is already outside; at the
// low end 0 is in and -1 is out.
TEST_P(CameraEdgeTest, KnowsWhichScreenPointsItCovers) {
    const CameraSetup& s = GetParam();
    Build(s);
    float w = float(s.screenWidth), h = float(s.screenHeight);
    EXPECT_TRUE(manager->CheckPointIsOverCamera({0, 0}));
    EXPECT_TRUE(manager->CheckPointIsOverCamera({w - 1, h - 1}));
    EXPECT_FALSE(manager->CheckPointIsOverCamera({w, h / 2}));
    EXPECT_FALSE(manager->CheckPointIsOverCamera({w / 2, -1}));
}

// What a view's numbers are after a map load on one screen size, and after a later resize.
struct ViewNumbers {
    float halfWidth, halfHeight;
    Vec2 top, bottom, leftOfStartView, rightOfStartView, liveLeftEdge;
    Vec3 clampedLow, clampedHigh;
};

class ResizedView : protected CameraRig {
public:
    // Loads a wide map at the first screen size, switches to the second and lets one frame pass so
    // the camera can take it in. Passing the same size twice gives the reference run. The numbers
    // are returned by value because the rig dies with the temporary object that measured them.
    ViewNumbers Measure(int width, int height, int resizedWidth, int resizedHeight) {
        Build({width, height});
        LoadMap(-200, 200);
        input().SetScreenSize(resizedWidth, resizedHeight);
        Frame();
        // Subtracting the camera's position leaves only the reach of the view, so a holder
        // standing at another x after the resize does not upset the comparison.
        ViewNumbers v{CameraManager::cameraHalfWidth,
                      CameraManager::cameraHalfHeight,
                      manager->GetOriginalTopPos(),
                      manager->GetOriginalBottomPos(),
                      manager->GetLeftPosButOriginalSize() - cameraObject()->position().xy(),
                      manager->GetRightPosButOriginalSize() - cameraObject()->position().xy(),
                      manager->GetCameraLeftEdgePos() - cameraObject()->position().xy(),
                      {},
                      {}};
        holder->SetPosition({-1000, -1000, -10});
        move->ClampCameraPosition();
        v.clampedLow = holder->position();
        holder->SetPosition({1000, 1000, -10});
        move->ClampCameraPosition();
        v.clampedHigh = holder->position();
        return v;
    }
};

TEST(CameraResizeTest, AResizedScreenGivesTheViewOfAGameStartedAtThatSize) {
    ViewNumbers resized = ResizedView().Measure(1820, 1080, 1280, 960);
    ViewNumbers started = ResizedView().Measure(1280, 960, 1280, 960);
    EXPECT_NEAR(resized.halfWidth, started.halfWidth, 1e-4);
    EXPECT_NEAR(resized.halfHeight, started.halfHeight, 1e-4);
    // Ties the reference run to a computed value, 30 × 1280 / 960 = 40. Otherwise two runs that
    // both kept the 50.6 of the 1820 by 1080 screen would still agree.
    EXPECT_NEAR(started.halfWidth, 30 * 1280.0f / 960, 1e-4);
    ExpectNear(resized.top, started.top, "start view's top");
    ExpectNear(resized.bottom, started.bottom, "start view's bottom");
    ExpectNear(resized.leftOfStartView, started.leftOfStartView, "left of a start-size view");
    ExpectNear(resized.rightOfStartView, started.rightOfStartView, "right of a start-size view");
    ExpectNear(resized.liveLeftEdge, started.liveLeftEdge, "left screen edge");
    ExpectNear(resized.clampedLow.xy(), started.clampedLow.xy(), "clamp at the lower limits");
    ExpectNear(resized.clampedHigh.xy(), started.clampedHigh.xy(), "clamp at the upper limits");
}

// The holder starts at x 0 in the scene, which the start-size points rely on.
INSTANTIATE_TEST_SUITE_P(Aspects, CameraEdgeTest,
                         ::testing::Values(CameraSetup{1820, 1080, {0, 10, -10}, 30},
                                           CameraSetup{1080, 1920, {0, 0, -10}, 25},
                                           CameraSetup{2400, 1080, {0, -4, -20}, 30},
                                           CameraSetup{1000, 1000, {0, 3, -10}, 20}));

// The holder's components are listed ahead of the child that carries the camera, and the manager
// still has to end up with that child. The local variable called engine does not hide the
// namespace, because lookup of a name before :: ignores variables.
TEST(CameraSceneTest, AHolderBuiltFromDataFindsTheCameraInsideIt) {
    engine::Engine engine;
    auto tree = engine::Json::parse(R"({
        "name": "CameraHolder", "position": [0, 4, -10],
        "components": [{"type": "CameraManager"}, {"type": "CameraMove"}],
        "children": [{"name": "Main Camera", "tag": "MainCamera",
                      "components": [{"type": "Camera", "orthographicSize": 26}]}]})");
    engine::GameObject* holder =
        engine::Instantiate(engine::ObjectTemplate::FromJson(tree, "CameraHolder"));
    ASSERT_NE(holder, nullptr);
    auto* manager = holder->GetComponent<CameraManager>();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(holder->GetComponent<CameraMove>(), nullptr);
    EXPECT_EQ(CameraManager::mainCam(), holder->GetComponentInChildren<engine::Camera>());
    EXPECT_EQ(manager->cameraT(), holder->FindInChildren("Main Camera"));
    ExpectNear(manager->GetOriginalTopPos(), {0, 30}, "top");
}

// ---- Reset ---------------------------------------------------------------------------------

class CameraResetTest : public ::testing::Test, protected CameraRig {};

TEST_F(CameraResetTest, TapsAreSearchedOnTheBuilding2Layer) {
    Build();
    // The layer is kept as a bit mask, not as an index, hence the shift.
    EXPECT_EQ(CameraManager::mechanicLayer, 1 << kBuilding2);
}

TEST_F(CameraResetTest, PutsEverythingBackAndStopsTheShake) {
    Build({1820, 1080, {0, 10, -10}, 30});
    holder->SetPosition({40, -3, -10});
    holder->SetEulerAngles({0, 0, 12});
    CameraManager::SetCameraOthographicSize(38);
    manager->ShakeByAtomBomb();
    Frame(10);
    // The shake must really have tilted the camera by now, or the rotation checks after the reset
    // would pass without it doing anything.
    ASSERT_NE(cameraObject()->localRotation(), engine::Quat::Identity());

    manager->ResetCamera();
    EXPECT_FALSE(manager->isCameraShaking);
    EXPECT_FALSE(manager->isCameraShakingHard);
    EXPECT_EQ(engine.tweens().ActiveCount(), 0u);
    EXPECT_EQ(cameraObject()->localRotation(), engine::Quat::Identity());
    EXPECT_EQ(cameraObject()->localPosition(), Vec3{});
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 30);
    EXPECT_FLOAT_EQ(CameraManager::cameraHalfHeight, 30);
    EXPECT_NEAR(CameraManager::cameraHalfWidth, 30 * 1820 / 1080.0f, 1e-4);
    EXPECT_EQ(holder->position(), (Vec3{0, 10, -10}));
    EXPECT_NEAR(holder->eulerAngles().z, 0, 1e-4);

    Frame(200);  // the killed shake never comes back
    EXPECT_EQ(cameraObject()->localRotation(), engine::Quat::Identity());
}

// ---- Shakes --------------------------------------------------------------------------------

// How far the camera looks away from straight ahead, in degrees.
float TiltOf(GameObject* camera) {
    // Turns the straight-ahead axis by the camera's rotation and reads the angle from its larger
    // sideways part: a pitch of 2° gives sin 2° = 0.035, and asin brings back 2°. A roll about z
    // leaves this axis alone and reads as 0, so roll needs a check of its own. The min keeps
    // rounding from pushing asin past 1, where it returns NaN.
    Vec3 forward = camera->localRotation() * Vec3{0, 0, 1};
    float off = std::max(std::fabs(forward.x), std::fabs(forward.y));
    return std::asin(std::min(off, 1.0f)) * engine::kRad2Deg;
}

struct ShakeCase {
    const char* name;
    void (CameraManager::*start)();
    float tilt;
    float duration;
};

class CameraLightShakeTest : public ::testing::TestWithParam<ShakeCase>, protected CameraRig {
protected:
    void SetUp() override { Build(); }
    // Frames until the light flag drops, with the largest tilt seen on the way.
    std::pair<float, float> RunShake() {
        // Call this after a shake has started, or the loop ends at once with zeros. The cap of 10
        // s turns a flag that never drops into a failed duration check instead of an endless loop.
        float seconds = 0, largest = 0;
        while (manager->isCameraShaking && seconds < 10) {
            Frame();
            seconds += kFrame;
            largest = std::max(largest, TiltOf(cameraObject()));
        }
        return {seconds, largest};
    }
};

TEST_P(CameraLightShakeTest, TiltsForItsDurationAndComesBackStraight) {
    const ShakeCase& c = GetParam();
    (manager->*c.start)();
    EXPECT_TRUE(manager->isCameraShaking);
    EXPECT_FALSE(manager->isCameraShakingHard);
    auto [seconds, largest] = RunShake();
    EXPECT_NEAR(seconds, c.duration, 2 * kFrame);
    // The peak must pass half the stated tilt and may exceed the whole by 0.1 % for rounding: for
    // 2° that means between 1° and 2.002°.
    EXPECT_GT(largest, 0.5f * c.tilt);
    EXPECT_LE(largest, c.tilt * 1.001f);
    EXPECT_NEAR(TiltOf(cameraObject()), 0, 1e-3);
    EXPECT_NEAR(cameraObject()->localEulerAngles().z, 0, 1e-3);
}

TEST_P(CameraLightShakeTest, NeverInterruptsARunningShake) {
    const ShakeCase& c = GetParam();
    manager->ShakeByCruiseMissile();  // the longest light shake, 0.7 s
    Frame(3);
    (manager->*c.start)();
    EXPECT_EQ(engine.tweens().ActiveCount(), 1u);
    auto [seconds, largest] = RunShake();
    // Three frames have gone, so about 0.65 s remain. A restarted cruise missile shake would last
    // the full 0.7 s and a shorter one let in would end sooner; both fall outside the two-frame
    // margin.
    EXPECT_NEAR(seconds, 0.7f - 3 * kFrame, 2 * kFrame);

    manager->ShakeByAtomBomb();
    Frame(3);
    (manager->*c.start)();
    EXPECT_FALSE(manager->isCameraShaking);
    EXPECT_EQ(engine.tweens().ActiveCount(), 1u);

    Frame(int(3.1f / kFrame));
    EXPECT_FALSE(manager->isCameraShakingHard);
    (manager->*c.start)();  // accepted again once the heavy shake is over
    EXPECT_TRUE(manager->isCameraShaking);
}

// ShakeHard belongs here in spite of its name: it raises the light flag and obeys the light rules.
// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Shakes, CameraLightShakeTest,
    ::testing::Values(ShakeCase{"RpgGun", &CameraManager::ShakeByRpgGun, 2, 0.19f},
                      ShakeCase{"TimeBomb", &CameraManager::ShakeByTimeBomb, 3, 0.19f},
                      ShakeCase{"BombingB29", &CameraManager::ShakeByBombingB29, 2, 0.4f},
                      ShakeCase{"CruiseMissile", &CameraManager::ShakeByCruiseMissile, 1.6f, 0.7f},
                      ShakeCase{"ArtilleryMissile", &CameraManager::ShakeByArtilleryMissile, 1.6f,
                                0.4f},
                      ShakeCase{"GBU_57Bomb", &CameraManager::ShakeByGBU_57Bomb, 2, 0.6f},
                      ShakeCase{"Hard", &CameraManager::ShakeHard, 2.5f, 0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

class CameraHeavyShakeTest : public ::testing::Test, protected CameraRig {
protected:
    void SetUp() override { Build(); }
    float SecondsUntilHardEnds() {
        float seconds = 0;
        while (manager->isCameraShakingHard && seconds < 20) {
            Frame();
            seconds += kFrame;
        }
        return seconds;
    }
};

TEST_F(CameraHeavyShakeTest, AtomBombReplacesALightShakeButNotAnotherHeavyOne) {
    manager->ShakeByGBU_57Bomb();
    Frame(5);
    ASSERT_GT(TiltOf(cameraObject()), 0);

    manager->ShakeByAtomBomb();
    EXPECT_FALSE(manager->isCameraShaking);
    EXPECT_TRUE(manager->isCameraShakingHard);
    EXPECT_NEAR(TiltOf(cameraObject()), 0, 1e-4);  // set straight before the new punch
    // A single tween means the light shake was killed, not left running beside the heavy one.
    EXPECT_EQ(engine.tweens().ActiveCount(), 1u);

    Frame(30);
    manager->ShakeByAtomBomb();  // dropped: the first one keeps its 3 s
    // 30 frames are half a second, leaving 2.5 s; a restart would show as a full 3 s.
    EXPECT_NEAR(SecondsUntilHardEnds(), 3 - 30 * kFrame, 2 * kFrame);
    EXPECT_NEAR(TiltOf(cameraObject()), 0, 1e-3);
}

TEST_F(CameraHeavyShakeTest, EarthquakeAlwaysStartsAndRunsForItsTime) {
    manager->ShakeByAtomBomb();
    Frame(30);
    // Unlike a second atom bomb, an earthquake replaces the heavy shake in progress. The old one
    // had 2.5 s left, so a flag that drops after 1.5 s shows that the new shake's clock counts.
    manager->ShakeByEarthquake(1.5f);
    EXPECT_TRUE(manager->isCameraShakingHard);
    EXPECT_EQ(engine.tweens().ActiveCount(), 1u);
    float largest = 0, seconds = 0;
    while (manager->isCameraShakingHard && seconds < 20) {
        Frame();
        seconds += kFrame;
        largest = std::max(largest, TiltOf(cameraObject()));
    }
    EXPECT_NEAR(seconds, 1.5f, 2 * kFrame);
    EXPECT_GT(largest, 2.0f);
    EXPECT_LE(largest, 4.004f);

    manager->ShakeHard();
    Frame();
    manager->ShakeByEarthquake(0.8f);
    EXPECT_FALSE(manager->isCameraShaking);
    EXPECT_NEAR(SecondsUntilHardEnds(), 0.8f, 2 * kFrame);
    // No completion of a replaced shake clears the flags late.
    manager->ShakeByBombingB29();
    EXPECT_TRUE(manager->isCameraShaking);
}

// ---- Tap on a clickable block --------------------------------------------------------------

class CountingBlock : public engine::Component, public IClickableBlock {
public:
    void ClickOn() override { ++clicks; }
    int clicks = 0;
};

// One tap near a single 1 by 1 block. With clickable false the block gets no CountingBlock,
// tabsClosed is what the isCloseAllTag hook answers, and held means the finger is already down
// when the checked frame begins.
struct TapCase {
    const char* name;
    Vec2 offset;  // from the block's centre, world units
    int layer;
    bool clickable;
    bool tabsClosed;
    int fingers;
    bool held;  // the press began in an earlier frame
    int expectedClicks;
};

class TapRig : protected CameraRig {
protected:
    GameObject* MakeBlock(Vec2 at, int layer, bool clickable) {
        GameObject* block = GameObject::Create("block");
        block->SetLayer(layer);
        block->SetPosition({at.x, at.y, 0});
        block->AddComponent<engine::BoxCollider2D>()->SetSize({1, 1});
        if (clickable) block->AddComponent<CountingBlock>();
        return block;
    }
    Vec2 ScreenOf(Vec2 world) const {
        Vec3 s = camera->WorldToScreenPoint({world.x, world.y, 0});
        return {s.x, s.y};
    }
};

class CameraTapTest : public ::testing::TestWithParam<TapCase>, protected TapRig {
protected:
    void SetUp() override { Build(); }
};

TEST_P(CameraTapTest, SwitchesTheBlockOnlyOnAFreshSingleTapWithTheTabsClosed) {
    const TapCase& c = GetParam();
    Vec2 centre{3, 8};
    GameObject* block = MakeBlock(centre, c.layer, c.clickable);
    // The hook is static and can be called after this body returns, so the flag is captured by
    // value.
    CameraManager::isCloseAllTag = [closed = c.tabsClosed] { return closed; };
    Frame();

    Vec2 tap = ScreenOf(centre + c.offset);
    if (c.held) {
        input().InjectPointerDown(tap.x, tap.y);
        Frame();
        // The first frame of the press may rightly switch the block; clearing the count leaves
        // only what the next frame adds while the finger stays down.
        if (auto* b = block->GetComponent<CountingBlock>()) b->clicks = 0;
    } else {
        input().InjectTouch(0, tap.x, tap.y, engine::TouchPhase::Began);
    }
    if (c.fingers == 2) input().InjectTouch(7, tap.x + 300, tap.y, engine::TouchPhase::Began);
    Frame();
    auto* counter = block->GetComponent<CountingBlock>();
    EXPECT_EQ(counter ? counter->clicks : 0, c.expectedClicks);
}

constexpr int kOther = 5;
// A tap reaches half a unit beyond its point. The block's side is 0.5 from its centre, so an
// offset of 0.9 is 0.4 away from it and hits, while 1.1 is 0.6 away and misses.
INSTANTIATE_TEST_SUITE_P(
    Taps, CameraTapTest,
    ::testing::Values(TapCase{"OnTheBlock", {0, 0}, kBuilding2, true, true, 1, false, 1},
                      TapCase{"WithinHalfAUnit", {0.9f, 0}, kBuilding2, true, true, 1, false, 1},
                      TapCase{"TooFar", {1.1f, 0}, kBuilding2, true, true, 1, false, 0},
                      TapCase{"TabOpen", {0, 0}, kBuilding2, true, false, 1, false, 0},
                      TapCase{"TwoFingers", {0, 0}, kBuilding2, true, true, 2, false, 0},
                      TapCase{"HeldNotPressed", {0, 0}, kBuilding2, true, true, 1, true, 0},
                      TapCase{"OtherLayer", {0, 0}, kOther, true, true, 1, false, 0},
                      TapCase{"NotClickable", {0, 0}, kBuilding2, false, true, 1, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

class CameraTapSceneTest : public ::testing::Test, protected TapRig {
protected:
    void SetUp() override { Build(); }
};

// All three blocks span x = 3, so the tap falls on each of them. The sum must be 1: the plain
// block does not end the search and the first clickable one does. Which of the two takes the click
// is left open.
TEST_F(CameraTapSceneTest, StopsAtTheFirstClickableBlockAndSkipsPlainOnes) {
    MakeBlock({3, 8}, kBuilding2, false);
    GameObject* a = MakeBlock({3.2f, 8}, kBuilding2, true);
    GameObject* b = MakeBlock({2.8f, 8}, kBuilding2, true);
    Frame();
    Vec2 tap = ScreenOf({3, 8});
    input().InjectPointerDown(tap.x, tap.y);
    Frame();
    EXPECT_EQ(a->GetComponent<CountingBlock>()->clicks + b->GetComponent<CountingBlock>()->clicks,
              1);
}

TEST_F(CameraTapSceneTest, ATapOnAnInterfaceControlLeavesTheBlockAlone) {
    GameObject* block = MakeBlock({3, 8}, kBuilding2, true);
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    GameObject* button = GameObject::Create("Button", canvas);
    engine::RectTransform& rect = engine::RectTransform::Of(*button);
    // Anchors at the parent's corners with no extra size stretch the button over the whole canvas,
    // so it covers the tap wherever the block appears.
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    button->AddComponent<engine::Image>();
    Frame();

    Vec2 tap = ScreenOf({3, 8});
    input().InjectPointerDown(tap.x, tap.y);
    Frame();
    EXPECT_EQ(block->GetComponent<CountingBlock>()->clicks, 0);

    // With the button off, the same tap must get through. The finger is lifted and a frame passes
    // first, because a press that is still held does not count as a new tap.
    button->SetActive(false);
    input().InjectPointerUp(tap.x, tap.y);
    Frame();
    input().InjectPointerDown(tap.x, tap.y);
    Frame();
    EXPECT_EQ(block->GetComponent<CountingBlock>()->clicks, 1);
}

}  // namespace
