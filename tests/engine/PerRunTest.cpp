/*
 * Checks that PerRun values return to their initial values whenever a run starts: on a scene load,
 * immediate or deferred, and on a new Engine. The values live at namespace scope and outlast the
 * engines, so each round changes them, restarts and compares.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/PerRun.h"

using namespace engine;

namespace {

PerRun<int> counter{3};
PerRun<std::map<std::string, int>> byName;

TEST(PerRunTest, ANewEngineAndEverySceneLoadPutTheValuesBack) {
    auto engine = std::make_unique<Engine>();
    engine->SetSceneLoader([](const std::string&) { return true; });
    const struct {
        const char* when;
        std::function<void()> restart;
    } restarts[] = {
        {"a scene load", [&] { EXPECT_TRUE(engine->LoadSceneNow("Play")); }},
        {"a deferred scene load",
         [&] {
             // LoadScene only asks for the load, and the following frame carries it out.
             engine->LoadScene("Play");
             engine->Frame(1.0f / 60);
         }},
        {"a new engine",
         [&] {
             // The old engine is destroyed before its successor is built, so the two never
             // overlap. The new one has no scene loader, so this case has to come last.
             engine.reset();
             engine = std::make_unique<Engine>();
         }},
    };
    for (const auto& r : restarts) {
        counter += 4;
        ++counter;
        byName["rocket"] = 2;
        r.restart();
        EXPECT_EQ(counter, 3) << r.when;
        EXPECT_TRUE(byName->empty()) << r.when;
    }
}

TEST(PerRunTest, AValueDestroyedEarlyLeavesTheOthersResetting) {
    Engine engine;
    {
        PerRun<float> shortLived{1.5f};
        shortLived = 9;
    }
    // The reset runs after shortLived is gone, so it must skip that value and still reach this
    // one.
    counter = 10;
    PerRunValue::ResetAll();
    EXPECT_EQ(counter, 3);
}

}  // namespace
