/*
 * Feeds injected pointer and touch input to a fake manager, frame by frame, and checks which hooks
 * come out. In click mode a release gives one ReleaseSkill or nothing; in drag mode an early move
 * gives StartDrag, UpdateDrag and ReleaseDrag, and a late one only ReleaseDrag. Choose has to run
 * before the input, since it makes the manager, switches it on and empties the list of calls. The
 * last part follows the circle that marks a tap.
 */
#include <gtest/gtest.h>

#include "engine/resources/Instantiate.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIManager.h"
#include "tests/game/SkillTestRig.h"

namespace skill_test {
namespace {

using engine::Vec2;
using Calls_ = std::vector<std::string>;
const Vec2 kPress{900, 500};

class SkillInputRig : protected SkillRig {
protected:
    // The chosen skill's manager, switched on, reading the pointer in `type` mode.
    void Choose(SkillType type) {
        Manager<FakeRpg>(type);
        // The manager switches itself off in its first frame, so that frame must pass before the
        // skill is chosen, or it would undo the choice.
        Frames();
        SkillManager::ActiveSkill(SkillID::rpg);
        // Drops the record of ActiveSkill, so that the list holds only what the input causes.
        Calls().clear();
    }
    // A press at kPress held for `frames` frames, moved by `moved` pixels on the frame
    // `moveAt` frames after the press, then released where it is.
    void Press(float moved, int frames, int moveAt) {
        input().InjectPointerDown(kPress.x, kPress.y);
        Frames();
        // The press frame has already been stepped as frame 0, hence the start at 1.
        for (int f = 1; f < frames; ++f) {
            if (f == moveAt) input().InjectPointerMove(kPress.x + moved, kPress.y);
            Frames();
        }
        // With moveAt at or past frames the loop never moved the pointer, so the move and the
        // release reach the same frame.
        if (moveAt >= frames) input().InjectPointerMove(kPress.x + moved, kPress.y);
        input().InjectPointerUp(kPress.x + moved, kPress.y);
        Frames();
    }
};

// ---- Tap mode ------------------------------------------------------------------------------

struct TapCase {
    const char* what;
    float moved;  // pixels
    int frames;   // press to release, at 60 a second
    bool fires;
};

class SkillTapTest : public ::testing::TestWithParam<TapCase>, protected SkillInputRig {};

TEST_P(SkillTapTest, AStillOrQuickPressIsATapAndASlowMovingOneIsACameraPan) {
    const TapCase& c = GetParam();
    Choose(SkillType::click);
    Press(c.moved, c.frames, c.frames);
    EXPECT_EQ(Calls(), c.fires ? Calls_{"RPGManager.ReleaseSkill"} : Calls_{}) << c.what;
}

// Either condition alone makes a tap: 4 px counts even after a full second, and 6 px counts when
// released after 3 frames. At 6 frames the 6 px press fails both.
INSTANTIATE_TEST_SUITE_P(Presses, SkillTapTest,
                         ::testing::Values(TapCase{"4 px over 1 s", 4, 60, true},
                                           TapCase{"6 px over 0.05 s", 6, 3, true},
                                           TapCase{"6 px over 0.1 s", 6, 6, false}));

TEST_F(SkillTapTest, AReleaseOverTheInterfaceOrWithASecondFingerDownIsNoTap) {
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::RectTransform::Of(*canvas);
    // The panel's anchored position, measured from the bottom left corner, is kPress itself, so
    // Press lands on it.
    auto button = nlohmann::json::parse(R"({"name": "Panel", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
         "anchoredPosition": [900, 500], "sizeDelta": [200, 200]}, {"type": "Image"}]})");
    engine::Instantiate(engine::ObjectTemplate::FromJson(button, "test"), canvas);
    Choose(SkillType::click);

    Press(0, 2, 2);
    EXPECT_EQ(Calls(), Calls_{}) << "over the interface";

    // This point is clear of the panel, so only the second finger can keep the release from
    // counting.
    input().InjectTouch(0, 200, 200, engine::TouchPhase::Began);
    input().InjectTouch(1, 400, 200, engine::TouchPhase::Began);
    Frames();
    input().InjectTouch(0, 200, 200, engine::TouchPhase::Ended);
    Frames();
    EXPECT_EQ(Calls(), Calls_{}) << "two fingers";
    // The second finger has to be lifted too, or the single press below would still be one of two.
    input().InjectTouch(1, 400, 200, engine::TouchPhase::Ended);
    Frames();

    input().InjectPointerDown(200, 200);
    Frames();
    input().InjectPointerUp(200, 200);
    Frames();
    EXPECT_EQ(Calls(), Calls_{"RPGManager.ReleaseSkill"}) << "one finger over the world";
}

// ---- Drag mode -----------------------------------------------------------------------------

class SkillDragTest : public ::testing::Test, protected SkillInputRig {};

TEST_F(SkillDragTest, APressThatMovesAtOnceIsADragFollowedEveryFrameUntilItsRelease) {
    Choose(SkillType::drag);
    // The move comes on frame 2, which starts the drag; frames 3 and 4 give the two updates, and
    // the release follows.
    Press(6, 5, 2);  // moved 0.033 s after the press
    EXPECT_EQ(Calls(), (Calls_{"RPGManager.StartDrag", "RPGManager.UpdateDrag",
                               "RPGManager.UpdateDrag", "RPGManager.ReleaseDrag"}));
}

TEST_F(SkillDragTest, APressThatMovesOnlyLaterIsNeverADragButItsReleaseStillReachesTheSkill) {
    Choose(SkillType::drag);
    Press(40, 12, 6);  // still for 0.1 s, then far away
    EXPECT_EQ(Calls(), Calls_{"RPGManager.ReleaseDrag"});
}

// ---- Tap marker ----------------------------------------------------------------------------

class TapMarkerTest : public ::testing::Test, protected SkillInputRig {
protected:
    // The circle and the interface are built before Choose makes the manager, which has to find
    // the circle by the time the skill is chosen.
    TapMarkerTest() {
        engine::GameObject* ui = engine::GameObject::Create("Canvas");
        circle = engine::GameObject::Create("attackCircle", ui);
        circle->SetActive(false);
        ui->AddComponent<UIManager>();
    }
    engine::GameObject* circle = nullptr;
};

TEST_F(TapMarkerTest, ShrinksAwayWhereTheTapWasAndATapMeanwhileShowsNoNewOne) {
    Choose(SkillType::click);
    ASSERT_EQ(FakeRpg::attackCircle.get(), circle) << "found below the in-game interface";

    Press(0, 2, 2);
    EXPECT_TRUE(circle->activeSelf());
    EXPECT_EQ(circle->position().xy(), kPress);
    // With the release frame this makes 7 frames, about 0.12 s, so the circle is caught partway
    // through its 0.25 s.
    Frames(6);
    float shrunk = circle->localScale().x;
    EXPECT_GT(shrunk, 0);
    EXPECT_LT(shrunk, 1);

    input().InjectPointerDown(300, 300);
    Frames();
    input().InjectPointerUp(300, 300);
    Frames();
    EXPECT_EQ(Calls(), (Calls_{"RPGManager.ReleaseSkill", "RPGManager.ReleaseSkill"}));
    EXPECT_EQ(circle->position().xy(), kPress) << "not moved to the second tap";
    EXPECT_LT(circle->localScale().x, shrunk) << "still shrinking, not restarted";

    // Now 24 frames, 0.4 s, have passed since the first release, counting the second tap's two.
    Frames(15);
    EXPECT_FALSE(circle->activeSelf()) << "hidden once shrunk, 0.25 s after the tap";
    Press(0, 2, 2);
    EXPECT_TRUE(circle->activeSelf());
}

}  // namespace
}  // namespace skill_test
