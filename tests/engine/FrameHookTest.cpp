/*
 * Checks when frame hooks run and when they stop, by counting or recording calls while frames are
 * stepped by hand. A hook lives as long as its handle, so the tests steer it by moving, resetting
 * or dropping the handle, or by destroying the engine first.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

using namespace engine;

namespace {

TEST(FrameHookTest, RunsUntilItsHandleGoes) {
    Engine engine;
    int runs = 0;
    {
        FrameHook hook = engine.AddFrameHook(FramePhase::EndOfFrame, [&] { ++runs; });
        engine.Frame(0.02f);
        // Moving hands the registration over without adding a second one: one run per frame before
        // and after the move, none once the scope ends, so 2 in all.
        FrameHook moved = std::move(hook);
        engine.Frame(0.02f);
        EXPECT_TRUE(moved.hooked());
        EXPECT_FALSE(hook.hooked());
    }
    engine.Frame(0.02f);
    EXPECT_EQ(runs, 2);
}

TEST(FrameHookTest, AHandleMayOutliveItsEngine) {
    std::optional<Engine> engine(std::in_place);
    FrameHook hook = engine->AddFrameHook(FramePhase::Render, [] {});
    engine.reset();
    EXPECT_FALSE(hook.hooked());
    // Resetting a handle whose engine is gone must do no harm.
    hook.Reset();
}

// Phases in frame order; hooks within a phase in the order added, those added while hooks
// run included; a hook unhooked by another does not run again.
TEST(FrameHookTest, HooksAddedOrRemovedWhileRunning) {
    Engine engine;
    std::vector<std::string> calls;
    FrameHook late, victim;
    FrameHook render = engine.AddFrameHook(FramePhase::Render, [&] { calls.push_back("render"); });
    FrameHook first = engine.AddFrameHook(FramePhase::EndOfFrame, [&] {
        calls.push_back("first");
        // Runs before victim's turn in the first frame, so "victim" never appears in the list.
        victim.Reset();
        // Without this check the second frame would replace the hook. The new one runs in the
        // frame that adds it, hence "late" in both frames.
        if (!late.hooked())
            late = engine.AddFrameHook(FramePhase::EndOfFrame, [&] { calls.push_back("late"); });
    });
    victim = engine.AddFrameHook(FramePhase::EndOfFrame, [&] { calls.push_back("victim"); });
    engine.Frame(0.02f);
    engine.Frame(0.02f);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"first", "late", "render", "first", "late", "render"}));
}

#ifndef NDEBUG
using EngineAssertTest = ::testing::Test;

TEST(EngineAssertTest, BrokenPreconditionsStopADebugBuild) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(Engine::Get(), "no engine");
    EXPECT_DEATH(
        {
            Engine first;
            Engine second;
        },
        "a second engine");
    // Loading a scene at once from inside a running frame has to stop the program.
    EXPECT_DEATH(
        {
            Engine engine;
            FrameHook hook =
                engine.AddFrameHook(FramePhase::EndOfFrame, [&] { engine.LoadSceneNow("Play"); });
            engine.Frame(0.02f);
        },
        "use LoadScene");
}
#endif

}  // namespace
