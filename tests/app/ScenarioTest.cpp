#include <gtest/gtest.h>

#include <string>

#include "app/Options.h"
#include "app/ScenarioRunner.h"
#include "app/ScenarioScript.h"
#include "game/frame/StateDump.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace {

struct ParseCase {
    const char* script;
    const char* error;  // empty: parses
};

class ParseScenarioTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseScenarioTest, AcceptsGoodLinesAndNamesTheFirstBadOne) {
    std::string error;
    auto parsed = ParseScenario(GetParam().script, &error);
    if (std::string(GetParam().error).empty()) {
        EXPECT_TRUE(parsed) << error;
    } else {
        EXPECT_FALSE(parsed);
        EXPECT_EQ(error, GetParam().error);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ParseScenarioTest,
    ::testing::Values(
        ParseCase{"{\"frames\": 600}\n\n{\"dump\": \"-\"}\n", ""},
        ParseCase{"{\"tap\": [1, 2], \"screen\": true}\n", ""},
        ParseCase{"{\"drag\": [[0, 0], [5, 1]], \"seconds\": 0.3}\n", ""},
        ParseCase{"{\"setting\": {\"effect_IsOn\": 0}}\n", ""},
        ParseCase{"{\"frames\": 1}\n{\"boom\": 3}\n", "line 2: unknown command 'boom'"},
        ParseCase{"{\"explode\": {\"at\": [1, 2], \"effect\": \"AtomBombEffect\"}}\n", ""},
        ParseCase{"{\"explode\": [1, 2]}\n", "line 1: explode wants {\"at\": [x, y], ...}"},
        ParseCase{"not json\n", "line 1: not a JSON object"},
        ParseCase{"{\"wait\": -1}\n", "line 1: wait wants seconds >= 0"},
        ParseCase{"{\"frames\": 1.5}\n", "line 1: frames wants a frame count >= 0"},
        ParseCase{"{\"tap\": [1]}\n", "line 1: tap wants [x, y]"},
        ParseCase{"{\"wait\": 1, \"frames\": 2}\n",
                  "line 1: more than one command ('frames', 'wait')"},
        ParseCase{"{}\n", "line 1: no command"},
        ParseCase{"{\"pause\": 1}\n", "line 1: pause wants true or false"}));

TEST(ScenarioRunnerTest, FramesAndWaitAdvanceGameTimeAtSixtyFramesPerSecond) {
    engine::Engine engine;
    ScenarioRunner runner(engine);
    std::string error;
    auto commands = ParseScenario("{\"frames\": 600}\n{\"wait\": 2.5}\n", &error);
    ASSERT_TRUE(commands);
    EXPECT_EQ(runner.Run(*commands), 0);
    auto dump = StateDump::Build();
    // After the scene's start-up frame, which the runner runs before the first line.
    EXPECT_NEAR(dump["time"].get<double>(), 12.5 + 1 / 60.0, 1e-3);
    EXPECT_EQ(dump["frame"].get<long>(), 751);
}

TEST(ScenarioRunnerTest, CommandWithoutItsSubsystemIsNotAvailableYet) {
    engine::Engine engine;
    ScenarioRunner runner(engine);
    std::string error;
    auto commands = ParseScenario("{\"load_map\": 0}\n{\"frames\": 10}\n", &error);
    ASSERT_TRUE(commands);
    testing::internal::CaptureStderr();
    EXPECT_EQ(runner.Run(*commands), 2);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("line 1: load_map: not available yet"), std::string::npos) << err;
    EXPECT_EQ(engine::Time::frameCount, 1);  // the start-up frame; stopped before line 2
}

TEST(OptionsTest, BadFlagsAreRefusedWithOneLine) {
    std::string error;
    EXPECT_FALSE(ParseOptions({"--frames", "-3"}, &error));
    EXPECT_EQ(error, "--frames needs a whole number of frames, got '-3'");
    EXPECT_FALSE(ParseOptions({"--script"}, &error));
    EXPECT_EQ(error, "--script needs a value");
    EXPECT_FALSE(ParseOptions({"--nope"}, &error));
    auto ok = ParseOptions({"--headless", "--seed", "7", "--frames", "120"}, &error);
    ASSERT_TRUE(ok);
    EXPECT_TRUE(ok->headless);
    EXPECT_EQ(*ok->seed, 7u);
    EXPECT_EQ(*ok->frames, 120);
}

TEST(OptionsTest, MapIsOneOfTheBuiltInMapsCountedFromOne) {
    std::string error;
    auto ok = ParseOptions({"--map", "20"}, &error);
    ASSERT_TRUE(ok) << error;
    EXPECT_EQ(*ok->map, 20);
    for (const char* bad : {"0", "21"}) {
        EXPECT_FALSE(ParseOptions({"--map", bad}, &error)) << bad;
        EXPECT_EQ(error, std::string("--map needs a map number from 1 to 20, got '") + bad + "'");
    }
}

TEST(OptionsTest, SizeIsWidthByHeightWithinSaneBounds) {
    std::string error;
    auto ok = ParseOptions({"--size", "1280x960"}, &error);
    ASSERT_TRUE(ok) << error;
    EXPECT_EQ(*ok->size, (std::pair{1280, 960}));
    for (const char* bad :
         {"1280", "1280x", "x960", "1280x960x2", "10x10", "99999x960", "-5x960"}) {
        EXPECT_FALSE(ParseOptions({"--size", bad}, &error)) << bad;
        EXPECT_EQ(error,
                  std::string("--size needs WIDTHxHEIGHT between 64 and 8192, got '") + bad + "'");
    }
}

}  // namespace
