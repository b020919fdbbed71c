/*
 * Counts engine frames to pin down when tweens start, update, end and die. A typical test makes a
 * tween through Tweens, often keeps the returned handle, steps the engine with Frames or
 * engine.Frame, then checks the object's position, the handle's state and counters bumped by
 * callbacks. Frame counts are durations times 60, so many checks stand one frame before an end and
 * then on it. Callbacks capture locals by reference, so those locals have to outlive the frames in
 * which the callbacks can fire.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

// An engine with one object to tween, stepped at 60 frames a second.
class TweenTiming : public ::testing::Test {
protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(1.0f / 60.0f);
    }

    Engine engine;
    // Members are built in order of declaration, so the engine already exists when this object is
    // created. Keep it below engine.
    GameObject* go = GameObject::Create("target");
};

TEST_F(TweenTiming, MoveEndsExactlyAtItsDurationAndCompletesOnce) {
    int completions = 0;
    Tween t = Tweens::MoveX(go, 3, 1).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    Frames(30);
    EXPECT_NEAR(go->position().x, 1.5f, 1e-4f);
    // 59 of 60 frames are now done, so the value must still be short of 3.
    Frames(29);
    EXPECT_LT(go->position().x, 3.0f);
    EXPECT_TRUE(t.IsActive());
    Frames(1);
    // Compared exactly: the last update has to write the end value itself, not a sum that comes
    // near it.
    EXPECT_EQ(go->position().x, 3.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(t.IsComplete());
    EXPECT_FALSE(t.IsActive());
    Frames(30);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(engine.tweens().ActiveCount(), 0u);
}

TEST_F(TweenTiming, OneSecondEndsOnTheLastFrameOfTheSecondAtAnyFrameRate) {
    // Frame times are floats: fifty steps of 0.02f fall short of 1 by a hair.
    for (int rate : {30, 50, 60, 144}) {
        SCOPED_TRACE(rate);
        // The position is not reset between rates, so from the second round on this tween goes
        // from 1 to 1 and only its timing is tested.
        Tween t = Tweens::MoveX(go, 1, 1);
        for (int i = 0; i < rate - 1; ++i) engine.Frame(1.0f / static_cast<float>(rate));
        EXPECT_TRUE(t.IsActive());
        engine.Frame(1.0f / static_cast<float>(rate));
        EXPECT_TRUE(t.IsComplete());
    }
}

TEST_F(TweenTiming, DefaultCurveIsQuadOut) {
    Tweens::MoveX(go, 1, 1);
    Frames(30);
    // Quad out at half time gives 1 - (1 - 0.5)^2 = 0.75; a linear curve would give 0.5.
    EXPECT_NEAR(go->position().x, 0.75f, 1e-4f);
}

TEST_F(TweenTiming, MadeDuringUpdateHasLivedNoTimeWhenTweensRun) {
    struct Mover : Behaviour {
        void Update() override {
            // A default-made handle is neither active nor complete, so the tween is made on the
            // first Update. Later one of the two is true, which keeps a second tween from being
            // made.
            if (!tween.IsActive() && !tween.IsComplete())
                tween = Tweens::MoveX(gameObject(), 1, 0.5f).SetEase(Ease::Linear).OnStart([this] {
                    ++starts;
                });
        }
        Tween tween;
        int starts = 0;
    };
    auto* mover = go->AddComponent<Mover>();
    // Update makes the tween and the tweens run later in the same frame. It starts there, but with
    // no time elapsed, so x is still 0.
    Frames(1);
    EXPECT_EQ(mover->starts, 1);
    EXPECT_EQ(go->position().x, 0.0f);
    // The frame that made the tween counted for nothing, so 30 frames in it has lived 29/60 s of
    // its 0.5 s. The 31st frame ends it.
    Frames(29);
    EXPECT_TRUE(mover->tween.IsActive());
    Frames(1);
    EXPECT_TRUE(mover->tween.IsComplete());
}

TEST_F(TweenTiming, TweenMadeInACallbackStartsAtTheNextUpdate) {
    Tween second;
    bool secondStarted = false;
    Tweens::MoveX(go, 1, 0.1f).OnComplete([&] {
        second = Tweens::MoveY(go, 1, 0.1f).OnStart([&] { secondStarted = true; });
    });
    // 0.1 s is six frames, so the first tween completes on the sixth and its callback makes the
    // second one during that tween update.
    Frames(6);
    EXPECT_TRUE(second.IsActive());
    EXPECT_FALSE(secondStarted);
    Frames(1);
    EXPECT_TRUE(secondStarted);
    // With the frame that started it, this makes the six frames of the second tween's own 0.1 s.
    Frames(5);
    EXPECT_TRUE(second.IsComplete());
}

TEST_F(TweenTiming, DelayHoldsTheStartAndItsValues) {
    bool started = false;
    Tween t = Tweens::MoveX(go, 10, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear).OnStart([&] {
        started = true;
    });
    Frames(15);
    go->SetPosition({6, 0, 0});  // moved during the delay: the tween starts from here
    // 15 + 14 = 29 frames, one short of the 30 that the 0.5 s delay takes.
    Frames(14);
    EXPECT_FALSE(started);
    EXPECT_EQ(go->position().x, 6.0f);
    Frames(1);
    EXPECT_TRUE(started);
    // Half of the 0.5 s run, from 6 towards 10: 6 + 4 * 0.5 = 8. Had the start been read when the
    // tween was made, x would be 5.
    Frames(15);
    EXPECT_NEAR(go->position().x, 8.0f, 1e-4f);
    Frames(15);
    EXPECT_TRUE(t.IsComplete());
    EXPECT_EQ(go->position().x, 10.0f);
}

TEST_F(TweenTiming, SpeedBasedDurationIsDistanceOverSpeedMeasuredAtTheStart) {
    // 5 units at 5 per second.
    Tween t = Tweens::Move(go, {3, 4, 0}, 5).SetSpeedBased();
    Frames(59);
    EXPECT_TRUE(t.IsActive());
    Frames(1);
    EXPECT_TRUE(t.IsComplete());

    // After a delay the distance is what is left then: 4 units at 8 per second.
    go->SetPosition({0, 0, 0});
    Tween late = Tweens::MoveX(go, 10, 8).SetSpeedBased().SetDelay(0.25f);
    Frames(6);
    go->SetPosition({6, 0, 0});
    // Nine more frames finish the 15 of the 0.25 s delay. The run then takes 4 / 8 = 0.5 s, or 30
    // frames, of which 29 pass here. Measured when the tween was made, it would take 10 / 8 = 1.25
    // s.
    Frames(9 + 29);
    EXPECT_TRUE(late.IsActive());
    Frames(1);
    EXPECT_TRUE(late.IsComplete());
}

TEST_F(TweenTiming, ZeroSpeedIsReportedAndEndsAtOnce) {
    LogCapture log;
    // Distance over a speed of 0 gives no usable duration, so the tween is expected to land on its
    // end value in the first frame, with a single warning.
    Tween t = Tweens::MoveX(go, 2, 0).SetSpeedBased();
    Frames(1);
    EXPECT_TRUE(t.IsComplete());
    EXPECT_EQ(go->position().x, 2.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

// One row of the loop table: x is expected to be expectedX after at seconds. A loops value of -1
// means no end.
struct LoopCase {
    const char* name;
    LoopType type;
    int loops;
    float at;
    float expectedX;
};

TEST_F(TweenTiming, LoopsRestartYoyoAndIncrement) {
    // 0 -> 2 linear over 1 s, or +2 each loop when incremental.
    const LoopCase cases[] = {
        {"restart mid second loop", LoopType::Restart, 3, 1.5f, 1},
        {"restart ends at the end", LoopType::Restart, 3, 3.0f, 2},
        {"yoyo mid way back", LoopType::Yoyo, 2, 1.5f, 1},
        {"yoyo quarter back", LoopType::Yoyo, 2, 1.25f, 1.5f},
        {"yoyo, even count, ends at the start", LoopType::Yoyo, 2, 2.0f, 0},
        {"yoyo, odd count, ends at the end", LoopType::Yoyo, 3, 3.0f, 2},
        {"incremental mid third loop", LoopType::Incremental, 3, 2.5f, 5},
        {"incremental ends three steps on", LoopType::Incremental, 3, 3.0f, 6},
        {"for ever, still going", LoopType::Incremental, -1, 10.5f, 21},
    };
    // Two rows traced: incremental at 2.5 s has two whole loops behind it (4) and half of the
    // third (1), giving 5; yoyo at 1.25 s is a quarter of the way back from 2, giving 1.5.
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(c.name);
        go->SetPosition({0, 0, 0});
        Tween t = Tweens::MoveX(go, 2, 1).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
        // Adding 0.5 before the cast rounds to the nearest frame, so a product just under a whole
        // number does not lose one.
        Frames(static_cast<int>(c.at * 60 + 0.5f));
        EXPECT_NEAR(go->position().x, c.expectedX, 1e-3f);
        // One play lasts 1 s, so the tween is complete once at reaches the loop count. The loops >
        // 0 test keeps the endless row out.
        EXPECT_EQ(t.IsComplete(), c.loops > 0 && c.at >= c.loops);
        // Rows that stop mid-loop leave a live tween, which would go on writing x during the next
        // row.
        t.Kill();
    }
}

TEST_F(TweenTiming, YoyoPlaysTheCurveBackwards) {
    Tweens::MoveX(go, 1, 1).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
    Frames(75);  // a quarter into the way back: the curve at 0.75
    // Backwards, the curve gives 0.75^2 = 0.5625. Easing in afresh from 1 to 0 would give 1 -
    // 0.25^2 = 0.9375 instead.
    EXPECT_NEAR(go->position().x, 0.5625f, 1e-3f);
}

TEST_F(TweenTiming, RelativeEndIsAnOffsetFromTheStart) {
    go->SetPosition({1, 5, 0});
    Tweens::MoveX(go, 2, 0.5f).SetRelative();
    // Both tweens run on one object at the same time, so each must write its own axis and leave
    // the other's alone.
    Tweens::LocalMoveY(go, -3, 0.5f).SetRelative();
    Frames(30);
    EXPECT_EQ(go->position().x, 3.0f);
    EXPECT_EQ(go->position().y, 2.0f);
}

TEST_F(TweenTiming, KillStopsWhereItIsOrCompletes) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete);
        go->SetPosition({0, 0, 0});
        int completions = 0, updates = 0;
        Tween t = Tweens::MoveX(go, 4, 1).SetEase(Ease::Linear).OnUpdate([&] { ++updates; });
        t.OnComplete([&] { ++completions; });
        // A quarter of the second, so x is about 1 when the kill comes. A plain kill leaves it
        // there; a completing one moves it to 4.
        Frames(15);
        t.Kill(complete);
        EXPECT_FALSE(t.IsActive());
        EXPECT_EQ(t.IsComplete(), complete);
        EXPECT_NEAR(go->position().x, complete ? 4.0f : 1.0f, 1e-4f);
        EXPECT_EQ(completions, complete ? 1 : 0);
        int updatesAtKill = updates;
        t.Kill(true);  // a second kill changes nothing
        Frames(60);
        EXPECT_EQ(completions, complete ? 1 : 0);
        EXPECT_EQ(updates, updatesAtKill);
        EXPECT_NEAR(go->position().x, complete ? 4.0f : 1.0f, 1e-4f);
    }
}

TEST_F(TweenTiming, CompletingKillBeforeTheDelayEndsJumpsToTheEnd) {
    int starts = 0, completions = 0;
    Tween t = Tweens::MoveX(go, 4, 1).SetDelay(2).SetLoops(2, LoopType::Yoyo);
    t.OnStart([&] { ++starts; }).OnComplete([&] { ++completions; });
    Frames(10);
    // Only 10 of the 120 delay frames have passed, so the tween has not started. Completing it
    // must still run the start callback as well as the completion.
    t.Kill(true);
    EXPECT_EQ(go->position().x, 0.0f);  // two yoyo plays end where they began
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTiming, KillAllTakesEveryTweenOfItsTargetOnly) {
    GameObject* other = GameObject::Create("other");
    int completions = 0;
    auto count = [&] { ++completions; };
    Tween a = Tweens::MoveX(go, 4, 1).OnComplete(count);
    // An endless loop has no last play to jump to; the completing kill below is expected to leave
    // the scale at its end value, 2.
    Tween b = Tweens::Scale(go, 2, 1).SetLoops(-1, LoopType::Yoyo).OnComplete(count);
    Tween c = Tweens::MoveX(other, 4, 1).OnComplete(count);
    Frames(10);
    EXPECT_EQ(Tweens::KillAll(go, true), 2);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(go->position().x, 4.0f);
    EXPECT_EQ(go->localScale(), (Vec3{2, 2, 2}));
    EXPECT_TRUE(c.IsActive());
    // The count covers tweens still alive, so a second call for the same target finds none.
    EXPECT_EQ(Tweens::KillAll(go), 0);
    EXPECT_EQ(Tweens::KillAll(other), 1);
    EXPECT_FALSE(c.IsComplete());
}

TEST_F(TweenTiming, CallbacksMayKillTheirOwnAndOtherTweens) {
    Tween self, other;
    int completions = 0;
    other = Tweens::MoveY(go, 1, 1).OnComplete([&] { ++completions; });
    // The callback reads self by reference. It first runs in a later frame, when the assignment
    // has already put the real handle there.
    self = Tweens::MoveX(go, 1, 1).OnUpdate([&] {
        if (go->position().x > 0.5f) {
            self.Kill();
            other.Kill(true);
            Tweens::KillAll(go, true);
        }
    });
    self.OnComplete([&] { ++completions; });
    Frames(120);
    EXPECT_FALSE(self.IsComplete());
    EXPECT_TRUE(other.IsComplete());
    // The one completion is other's: it is killed with completion first, so KillAll finds nothing
    // left to complete. The plain kill of self counts none.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(engine.tweens().ActiveCount(), 0u);
}

TEST_F(TweenTiming, KillInTheLastUpdateCancelsTheCompletion) {
    int completions = 0;
    Tween t;
    // The end value is written before the update callback runs, and completion comes after it, so
    // a kill from here can still stop OnComplete.
    t = Tweens::MoveX(go, 1, 0.5f).OnUpdate([&] {
        if (go->position().x == 1.0f) t.Kill();
    });
    t.OnComplete([&] { ++completions; });
    Frames(60);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTiming, DiesSilentlyWithItsTarget) {
    int calls = 0;
    auto* sprite = go->AddComponent<Component>();
    float alpha = 1;
    Tween move = Tweens::MoveX(go, 4, 1).OnUpdate([&] { ++calls; });
    move.OnComplete([&] { ++calls; });
    // This tween's target is the component, not its object, so destroying the object has to end
    // tweens of its components too.
    Tween fade = Tweens::To<float>(
                     sprite, [&] { return alpha; }, [&](float a) { alpha = a; }, 0, 1)
                     .OnComplete([&] { ++calls; });
    Frames(10);
    GameObject::Destroy(go);
    Frames(1);  // the object goes at the end of this frame; its tweens ran once more
    // Updates up to the object's death were legitimate calls. Counting restarts here to show that
    // none come afterwards.
    calls = 0;
    float alphaAtDeath = alpha;
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    move.Kill(true);
    Tweens::KillAll(sprite, true);
    Frames(60);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(alpha, alphaAtDeath);
    EXPECT_FALSE(move.IsComplete());
    EXPECT_EQ(engine.tweens().ActiveCount(), 0u);
}

TEST_F(TweenTiming, KeepsRunningWhileItsTargetIsInactive) {
    Tween t = Tweens::MoveX(go, 1, 0.5f);
    go->SetActive(false);
    Frames(30);
    EXPECT_TRUE(t.IsComplete());
    EXPECT_EQ(go->position().x, 1.0f);
}

TEST_F(TweenTiming, PauseHoldsTheClock) {
    Tween t = Tweens::MoveX(go, 1, 0.5f).SetEase(Ease::Linear);
    Frames(15);
    t.Pause();
    // Far more than the 15 frames still needed, so a running clock would have ended the tween.
    Frames(60);
    EXPECT_NEAR(go->position().x, 0.5f, 1e-4f);
    EXPECT_TRUE(t.IsActive());
    t.Play();
    Frames(15);
    EXPECT_TRUE(t.IsComplete());
}

TEST_F(TweenTiming, UntargetedTweenRunsToItsEnd) {
    // With a null target no object's death ends the tween. The getter and setter use this local by
    // reference, so it must last until the tween is done.
    Vec2 beam{};
    Tween t = Tweens::To<Vec2>(
        nullptr, [&] { return beam; }, [&](Vec2 v) { beam = v; }, Vec2{3, -4}, 0.5f);
    Frames(30);
    EXPECT_TRUE(t.IsComplete());
    EXPECT_EQ(beam, (Vec2{3, -4}));
}

TEST_F(TweenTiming, FadeChangesOnlyTheAlpha) {
    Color tint{0.2f, 0.4f, 0.6f, 0.7f};
    Tweens::Fade(
        go, [&] { return tint; }, [&](Color c) { tint = c; }, 0, 1.29f)
        .SetDelay(0.5f);
    Tweens::To<Color>(
        go, [&] { return tint; }, [&](Color c) { tint = c; }, Color{0.34f, 0.34f, 0.34f, 0.7f},
        0.1f);
    // The colour tween ends by frame 6, while the fade starts after 30 frames and needs 78 more,
    // ending by 108. The fade must keep the new red, green and blue; colours remembered from its
    // making would undo them.
    Frames(120);
    EXPECT_EQ(tint, (Color{0.34f, 0.34f, 0.34f, 0}));
}

TEST_F(TweenTiming, UnknownCurveNameIsReportedAndIgnored) {
    LogCapture log;
    Tweens::MoveX(go, 1, 1).SetEase(Ease::Linear).SetEase("sideways");
    EXPECT_TRUE(log.Contains("sideways", LogLevel::Warning));
    Frames(30);
    // 0.5 shows that Linear is still in force. Falling back to the default curve would give 0.75.
    EXPECT_NEAR(go->position().x, 0.5f, 1e-4f);
}

TEST_F(TweenTiming, ACallbackHoldingItsOwnHandleIsLetGo) {
    auto token = std::make_shared<int>(0);
    std::weak_ptr<int> watch = token;
    {
        Tween t = Tweens::MoveX(go, 1, 0.1f);
        // The callback holds a handle to the tween that holds the callback. The token is captured
        // only so that watch can tell when the callback is destroyed.
        t.OnComplete([t, token] { (void)t; });
    }
    // Drops the test's own reference, leaving the callback's copy as the last one.
    token.reset();
    Frames(10);
    EXPECT_TRUE(watch.expired());

    // Nor can one be hung on a tween that has already ended.
    token = std::make_shared<int>(0);
    watch = token;
    {
        Tween t = Tweens::MoveX(go, 2, 0.1f);
        Frames(10);
        // The tween ended after six of those ten frames, so this callback could never run and must
        // not be kept.
        t.OnUpdate([t, token] { (void)t; });
    }
    token.reset();
    EXPECT_TRUE(watch.expired());
}

}  // namespace
