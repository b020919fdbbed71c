/*
 * Drives the launcher skill through injected pointer events in the play scene, as a finger would.
 * Choose turns the skill on, BeginDrag places a launcher, MoveTo aims it and moves the direction
 * arrows, and Release arms it and hides them. The pointer and the arrows are in screen coordinates
 * while launchers are in the world, so the checks convert between the two. Each step runs at least
 * one frame, because the game reacts to input only when a frame is stepped.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/ParticleSystem.h"
#include "game/skills/TagSkillManager.h"
#include "tests/game/RPGTestRig.h"

namespace skill_test {
namespace {

using engine::Vec2;

const Vec2 kPress{600, 300};
// Where the pointer is when the press becomes a drag, a few pixels on.
const Vec2 kStart = kPress + Vec2{8, 0};

class RPGManagerTest : public ::testing::Test, protected RPGRig {
protected:
    // Presses at kPress and moves to kStart on the next frame: a drag from then on.
    void BeginDrag() {
        // The press and the move need separate frames: the game has to see the pointer down at
        // kPress before it can tell that it moved.
        input().InjectPointerDown(kPress.x, kPress.y);
        Frames();
        input().InjectPointerMove(kStart.x, kStart.y);
        Frames();
    }
    void MoveTo(Vec2 to) {
        input().InjectPointerMove(to.x, to.y);
        Frames();
    }
    void Release() {
        // Lifts the pointer where it already is, so the release adds no movement that could change
        // the aim.
        Vec2 p = input().PointerPosition();
        input().InjectPointerUp(p.x, p.y);
        Frames();
    }
    static float AngleTo(Vec2 from, Vec2 to) {
        return std::atan2(to.y - from.y, to.x - from.x) * engine::kRad2Deg;
    }
    static float ZAngle(const engine::GameObject* g) { return g->eulerAngles().z; }
};

TEST_F(RPGManagerTest, ADragPlacesALauncherWhereItBeganAndTheArrowsStopAtTheirReach) {
    RPGManager* rpg = Choose();
    ASSERT_NE(rpg, nullptr);
    ASSERT_EQ(rpg->directionImages().size(), 3u);
    const Vec2 far = kStart + Vec2{500, 400};
    BeginDrag();
    ASSERT_EQ(Launchers().size(), 1u);
    RpgGun* gun = Launchers()[0];
    EXPECT_NEAR(Vec2::Distance(ScreenOf(gun->gameObject()->position().xy()), kStart), 0, 0.01);
    EXPECT_FALSE(gun->activeShooting) << "aimed, not yet armed";

    MoveTo(far);
    // The expected tip lies on the line from kStart to the finger, cut off at the greatest reach.
    // The finger is about 640 pixels away, since the offset is (500, 400), and the arrows sit at
    // 30, 65 and 100 percent of the shortened line.
    Vec2 end = kStart + (far - kStart).Normalized() * RPGManager::kMaxArrowDistance;
    const float along[] = {0.3f, 0.65f, 1};
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* arrow = rpg->directionImages()[i].get();
        EXPECT_TRUE(arrow->activeSelf());
        EXPECT_NEAR(Vec2::Distance(arrow->position().xy(), Vec2::Lerp(kStart, end, along[i])), 0,
                    0.01)
            << "arrow " << i;
        EXPECT_NEAR(ZAngle(arrow), AngleTo(kStart, far), 0.01);
    }
    Vec2 launcher = gun->gameObject()->position().xy();
    // The launcher turns in the world, so the finger is converted before the angle is taken. The
    // arrows above are compared in screen coordinates directly.
    Vec2 fingerWorld = engine::Camera::main()->ScreenToWorldPoint({far.x, far.y, 0}).xy();
    EXPECT_NEAR(ZAngle(gun->gameObject()), AngleTo(launcher, fingerWorld), 0.01)
        << "turned to the finger";

    // This offset is 150 pixels long, from 90 and 120, and points to the other side of the start,
    // so the arrows must both shorten and turn.
    const Vec2 near = kStart + Vec2{-90, 120};
    MoveTo(near);
    EXPECT_NEAR(Vec2::Distance(rpg->directionImages()[2]->position().xy(), near), 0, 0.01)
        << "within reach the last arrow sits under the finger";

    Release();
    EXPECT_TRUE(gun->activeShooting);
    for (const auto& arrow : rpg->directionImages()) EXPECT_FALSE(arrow->activeSelf());
}

TEST_F(RPGManagerTest, ALauncherReleasedBeforeAnyAimingFrameStaysAimedAtTheOrigin) {
    Choose();
    BeginDrag();
    // No further move comes between the start of the drag and the release, so the aim has not
    // followed the finger and the angle is the one towards the world origin.
    Release();
    ASSERT_EQ(Launchers().size(), 1u);
    RpgGun* gun = Launchers()[0];
    Vec2 p = gun->gameObject()->position().xy();
    EXPECT_NEAR(ZAngle(gun->gameObject()), AngleTo(p, {0, 0}), 0.01);
    EXPECT_TRUE(gun->activeShooting);
}

TEST_F(RPGManagerTest, ASecondReleaseWithoutANewDragArmsNothingAndHidesTheArrows) {
    RPGManager* rpg = Choose();
    BeginDrag();
    MoveTo(kStart + Vec2{300, 100});
    Release();
    RpgGun* first = Launchers()[0];

    input().InjectPointerDown(kPress.x, kPress.y);
    Frames(8);  // held still past the drag window: the camera's press
    // The arrows are shown by hand, because no drag would show them here. The release then has
    // something to hide, and the last check cannot pass by default.
    for (const auto& arrow : rpg->directionImages()) arrow->SetActive(true);
    Release();
    EXPECT_EQ(Launchers().size(), 1u);
    EXPECT_EQ(Launchers()[0], first);
    EXPECT_EQ(rpg->rpgControlling(), nullptr);
    for (const auto& arrow : rpg->directionImages()) EXPECT_FALSE(arrow->activeSelf());
}

TEST_F(RPGManagerTest,
       AnArmedLauncherFiresAtOnceThenEveryThreeSecondsWithSmokeOnlyWhenEffectsAreOn) {
    Choose();
    BeginDrag();
    MoveTo(kStart + Vec2{0, 300});  // straight up: the rockets meet nothing
    Release();
    RpgGun* gun = Launchers()[0];
    auto* smoke = HelperFuction::FindFirstChildWithName(gun->gameObject(), "Smoke")
                      ->GetComponent<engine::ParticleSystem>();
    // The timer stands at its full value just after a shot and counts down from there.
    EXPECT_EQ(gun->timeToNextAttack, RpgGun::attackCountDown) << "the first shot left on release";
    EXPECT_TRUE(smoke->isPlaying());

    GameManager::SetEffectIsOn(false);
    // Stop ends the emission and Clear removes the particles already out, so any smoke alive at
    // the end must come from a later shot.
    smoke->Stop();
    smoke->Clear();
    int shots = 1;
    float last = gun->timeToNextAttack;
    for (int f = 0; f < 600; ++f) {  // ten seconds
        Frames();
        // The timer falls between shots, so a rise from one frame to the next means it was reset
        // by a shot. The count starts at 1 for the shot fired on release.
        if (gun->timeToNextAttack > last) ++shots;
        last = gun->timeToNextAttack;
    }
    EXPECT_EQ(shots, 4) << "at 0, 3, 6 and 9 s";
    EXPECT_FALSE(smoke->IsAlive()) << "no smoke while effects are off";
}

TEST_F(RPGManagerTest, SwitchingTheSkillOffMidDragHidesTheArrows) {
    RPGManager* rpg = Choose();
    BeginDrag();
    MoveTo(kStart + Vec2{220, 0});
    ASSERT_TRUE(rpg->directionImages()[0]->activeSelf());
    // The skill is already on, so activating it again switches it off. The pointer is still down,
    // which means the arrows must be hidden without a release.
    SkillManager::ActiveSkill(SkillID::rpg);
    for (const auto& arrow : rpg->directionImages()) EXPECT_FALSE(arrow->activeSelf());
}

TEST_F(RPGManagerTest, AReloadedSceneBringsAWorkingManagerAndSkillBar) {
    // Choose comes after the reload, so the manager and the skill bar tested are the ones in use
    // in the new scene. The drag at the end shows that they still respond to input.
    ASSERT_TRUE(engine.LoadSceneNow(GameConfig::playGameSceneName));
    Frames();
    RPGManager* rpg = Choose();
    ASSERT_NE(rpg, nullptr);
    EXPECT_TRUE(rpg->gameObject()->activeSelf());
    EXPECT_EQ(rpg->directionImages().size(), 3u);
    ASSERT_NE(TagSkillManager::instance(), nullptr);
    EXPECT_EQ(TagSkillManager::instance()->tagsSkill().size(), 5u);
    BeginDrag();
    EXPECT_EQ(Launchers().size(), 1u);
}

}  // namespace
}  // namespace skill_test
