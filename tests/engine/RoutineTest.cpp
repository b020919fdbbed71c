/*
 * Runs coroutine routines on a behaviour and checks when they start, wait, resume and stop.
 * StartRoutine runs a routine up to its first wait, and engine.Frame moves it on from there. The
 * Host's routines record their progress in a log and a tick counter, which the tests compare after
 * a chosen number of 0.1-second frames. Stopping is tried by handle, for all routines at once, by
 * deactivation and by destroying the owner.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/routine/RoutineScheduler.h"

using namespace engine;

namespace {

struct Host : Behaviour {
    std::vector<std::string> log;

    Routine Steps() {
        log.push_back("begin");
        co_await NextFrame();
        log.push_back("frame " + std::to_string(Time::frameCount));
        co_await WaitSeconds(0.5f);
        log.push_back("after wait");
    }
    Routine Inner() {
        log.push_back("inner begin");
        co_await NextFrame();
        log.push_back("inner end");
    }
    Routine Outer() {
        co_await Inner();
        log.push_back("outer resumed");
    }
    Routine RealWait() {
        co_await WaitRealSeconds(1);
        log.push_back("real wait over");
    }
    // Has no end of its own, so it runs until something stops it; `ticks` tells how many times it
    // was resumed, the start included.
    Routine Forever() {
        for (;;) {
            ++ticks;
            co_await NextFrame();
        }
    }
    int ticks = 0;
};

class RoutineTest : public ::testing::Test {
protected:
    Engine engine;
    // Initialised after `engine`, as members are built in the order declared, so the engine exists
    // when the object is created.
    Host* host = GameObject::Create("host")->AddComponent<Host>();
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(0.1f);
    }
};

TEST_F(RoutineTest, FirstSegmentRunsAtOnceAndWaitsResumeInLaterFrames) {
    // Makes this frame 1, so the routine started next resumes in frame 2.
    engine.Frame(0.1f);
    host->StartRoutine(host->Steps());
    EXPECT_EQ(host->log, (std::vector<std::string>{"begin"}));
    Frames(1);
    EXPECT_EQ(host->log.back(), "frame 2");
    // The half-second wait begins in frame 2, and time counts from the frame after it.
    Frames(4);  // 0.4 s: not yet
    EXPECT_EQ(host->log.size(), 2u);
    Frames(1);  // 0.5 s
    EXPECT_EQ(host->log.back(), "after wait");
}

TEST_F(RoutineTest, SubsequenceRunsToItsEndBeforeTheCaller) {
    host->StartRoutine(host->Outer());
    EXPECT_EQ(host->log, (std::vector<std::string>{"inner begin"}));
    Frames(1);
    // Both lines appear in the same frame: returning from the inner routine costs the outer one no
    // extra frame.
    EXPECT_EQ(host->log, (std::vector<std::string>{"inner begin", "inner end", "outer resumed"}));
}

TEST_F(RoutineTest, DeactivationStopsEveryRoutineForGood) {
    host->StartRoutine(host->Forever());
    Frames(3);
    int before = host->ticks;
    // Off and on again with no frame between, so the routine must be stopped by the deactivation
    // itself.
    host->gameObject()->SetActive(false);
    host->gameObject()->SetActive(true);
    Frames(3);
    EXPECT_EQ(host->ticks, before);
    EXPECT_EQ(engine.routines().Count(), 0u);
}

TEST_F(RoutineTest, StopByHandleAndStopAll) {
    RoutineHandle h = host->StartRoutine(host->Forever());
    host->StartRoutine(host->Steps());
    EXPECT_TRUE(engine.routines().IsRunning(h));
    host->StopRoutine(h);
    Frames(2);
    // The one tick comes from the start; the stop came before a frame could add another.
    EXPECT_EQ(host->ticks, 1);
    EXPECT_FALSE(engine.routines().IsRunning(h));
    host->StopAllRoutines();
    Frames(10);
    // The two frames above took Steps into its half-second wait. Ten more are a full second,
    // enough to finish it had it not been stopped.
    EXPECT_EQ(host->log.size(), 2u);  // "after wait" never came
}

TEST_F(RoutineTest, DestroyingTheOwnerEndsItsRoutines) {
    host->StartRoutine(host->Forever());
    GameObject::Destroy(host->gameObject());
    Frames(3);
    EXPECT_EQ(engine.routines().Count(), 0u);
}

TEST_F(RoutineTest, InactiveHostRefusesToStart) {
    LogCapture capture;
    host->gameObject()->SetActive(false);
    RoutineHandle h = host->StartRoutine(host->Forever());
    EXPECT_FALSE(h);
    // Calling Forever only creates the coroutine; its body does not run unless the start is
    // accepted.
    EXPECT_EQ(host->ticks, 0);
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
}

TEST_F(RoutineTest, WaitUntilPollsEachFrame) {
    bool open = false;
    bool passed = false;
    // A coroutine lambda reads its captures from the lambda object, so `gate` must be a named
    // variable that lives until the routine has finished; a temporary would be gone by the first
    // resume.
    auto gate = [&]() -> Routine {
        co_await WaitUntil([&] { return open; });
        passed = true;
    };
    host->StartRoutine(gate());
    Frames(3);
    EXPECT_FALSE(passed);
    open = true;
    Frames(1);
    EXPECT_TRUE(passed);
}

}  // namespace

// A real-time wait counts the frames' own time, paused or not, however fast the frames are
// worked out: a fixed-step run waits as many frames on any machine.
TEST_F(RoutineTest, RealTimeWaitsCountFrameTimeEvenWhilePaused) {
    host->StartRoutine(host->RealWait());
    Frames(5);
    engine.SetPaused(true);
    // Paused frames add their 0.1 s as well: 0.5 + 0.4 = 0.9, and the tenth frame completes the
    // second.
    Frames(4);
    EXPECT_TRUE(host->log.empty()) << "0.9 s so far";
    Frames(1);
    EXPECT_EQ(host->log, (std::vector<std::string>{"real wait over"}));
}
