/*
 * Checks the path of a scripted run from text to result: ParseScenario turns lines of JSON into
 * commands or one error, ScenarioRunner plays the commands on an engine, and StateDump tells how
 * far the game got. The parser is tested from tables of scripts with the exact message expected,
 * so a change of wording there has to be made here too. The last tests cover the command line's
 * options, which are refused in the same way, with a message through an out parameter.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/Options.h"
#include "app/ScenarioRunner.h"
#include "app/ScenarioScript.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/frame/StateDump.h"

namespace {

struct ParseCase {
    const char* script;
    const char* error;  // empty: parses
};

// Three tables feed this one test. Several of their numbers sit just past a type's range: 4e38 and
// 1e39 are beyond a float's largest value of about 3.4e38, 3000000000 and 4000000000 are beyond a
// 32-bit int's 2147483647, and 18446744073709551615 is the largest unsigned 64-bit value, which
// would turn into -1 if cast to a signed type. The limit of 216000 frames is the 3600 seconds
// allowed for a wait at 60 frames a second.
class ParseScenarioTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseScenarioTest, AcceptsGoodLinesAndNamesTheFirstBadOne) {
    std::string error;
    auto parsed = ParseScenario(GetParam().script, &error);
    if (std::string(GetParam().error).empty()) {
        // A good script that is refused prints the parser's own message, which tells more than the
        // failed check.
        EXPECT_TRUE(parsed) << error;
    } else {
        EXPECT_FALSE(parsed);
        EXPECT_EQ(error, GetParam().error);
    }
}

// Blank lines are skipped but still counted, and an error names the line it is on; a script of
// blank lines alone has no line to name. When a line holds two commands, the message lists them in
// alphabetical order, not as written: 'frames' comes before 'wait' though the script has them the
// other way round.
INSTANTIATE_TEST_SUITE_P(
    Lines, ParseScenarioTest,
    ::testing::Values(
        ParseCase{"{\"frames\": 600}\n\n{\"dump\": \"-\"}\n", ""},
        ParseCase{"{\"tap\": [1, 2], \"screen\": true}\n", ""},
        ParseCase{"{\"drag\": [[0, 0], [5, 1]], \"seconds\": 0.3}\n", ""},
        ParseCase{"{\"setting\": {\"effect_IsOn\": 0, \"ui_Scale\": 70.3}}\n", ""},
        ParseCase{"{\"load_map\": 3, \"view\": \"town\"}\n", ""},
        ParseCase{"{\"frames\": 1}\n{\"boom\": 3}\n", "line 2: unknown command 'boom'"},
        ParseCase{"{\"explode\": {\"at\": [1, 2], \"effect\": \"AtomBombEffect\", \"count\": 3}}\n",
                  ""},
        ParseCase{"{\"explode\": [1, 2]}\n", "line 1: explode wants {\"at\": [x, y], ...}"},
        ParseCase{"not json\n", "line 1: not a JSON object"},
        ParseCase{"[1, 2]\n", "line 1: not a JSON object"},
        ParseCase{"{\"tap\": [1]}\n", "line 1: tap wants [x, y] within 100000"},
        ParseCase{"{\"wait\": 1, \"frames\": 2}\n",
                  "line 1: more than one command ('frames', 'wait')"},
        ParseCase{"{}\n", "line 1: no command"}, ParseCase{"\n \n", "no commands"},
        ParseCase{"{\"pause\": 1}\n", "line 1: pause wants true or false"}));

// Spots of the map stand for points; what they are is checked as the script is read, whether
// the map has them when the line runs.
INSTANTIATE_TEST_SUITE_P(
    SpotLines, ParseScenarioTest,
    ::testing::Values(
        ParseCase{"{\"tap\": {\"building\": -1, \"at\": [0.5, 1.2]}}\n", ""},
        ParseCase{"{\"drag\": [{\"crowd\": 10, \"plus\": [-3, 1.9]}, [4, 5]]}\n", ""},
        ParseCase{"{\"explode\": {\"at\": {\"building\": \"tallest\"}, \"count\": 2}}\n", ""},
        ParseCase{"{\"tap\": {\"view\": true, \"at\": [0.5, 0.7]}}\n", ""},
        ParseCase{"{\"tap\": {\"at\": [0.5, 0.5]}}\n",
                  "line 1: tap wants {\"building\": i}, {\"town\": true}, {\"crowd\": width} or "
                  "{\"view\": true}"},
        ParseCase{"{\"tap\": {\"town\": true, \"view\": true}}\n",
                  "line 1: tap wants {\"building\": i}, {\"town\": true}, {\"crowd\": width} or "
                  "{\"view\": true}"},
        ParseCase{"{\"tap\": {\"building\": 1.5}}\n",
                  "line 1: tap building wants a whole number (from the left, -1 the last) or "
                  "\"tallest\""},
        ParseCase{"{\"tap\": {\"crowd\": 0}}\n",
                  "line 1: tap crowd wants a width above 0 and up to 100000"},
        ParseCase{"{\"tap\": {\"town\": 1}}\n", "line 1: tap town wants true"},
        ParseCase{"{\"tap\": {\"town\": true, \"at\": [1e9, 0]}}\n",
                  "line 1: tap at wants [u, v], fractions of the spot's box from -100 to 100"},
        ParseCase{"{\"drag\": [[0, 0], {\"town\": true, \"plus\": [0, 1e30]}]}\n",
                  "line 1: drag spot plus wants [dx, dy] within 100000"},
        ParseCase{"{\"explode\": {\"at\": {\"town\": true, \"near\": 3}}}\n",
                  "line 1: explode at has no key 'near'"}));

// What a hostile script tries: every value is checked as the number it becomes, before the
// first line runs.
INSTANTIATE_TEST_SUITE_P(
    HostileLines, ParseScenarioTest,
    ::testing::Values(
        ParseCase{"{\"wait\": -1}\n", "line 1: wait wants seconds from 0 to 3600"},
        ParseCase{"{\"wait\": 1e18}\n", "line 1: wait wants seconds from 0 to 3600"},
        ParseCase{"{\"frames\": 1.5}\n",
                  "line 1: frames wants a whole number of frames from 0 to 216000"},
        ParseCase{"{\"frames\": 99999999999999}\n",
                  "line 1: frames wants a whole number of frames from 0 to 216000"},
        ParseCase{"{\"load_map\": 4000000000}\n", "line 1: load_map wants a map index >= 0"},
        ParseCase{"{\"load_map\": 18446744073709551615}\n",
                  "line 1: load_map wants a map index >= 0"},
        ParseCase{"{\"load_map\": 0, \"view\": 5}\n",
                  "line 1: load_map view wants \"start\", \"town\" or \"picture\""},
        ParseCase{"{\"tap\": [1e30, 0]}\n", "line 1: tap wants [x, y] within 100000"},
        ParseCase{"{\"tap\": [0, 0], \"screen\": 1}\n", "line 1: tap screen wants true or false"},
        ParseCase{"{\"drag\": [[0, 0], [1e30, 1e30]]}\n",
                  "line 1: drag wants [[x0, y0], [x1, y1], ...] within 100000"},
        ParseCase{"{\"drag\": [[0, 0], [1, 1]], \"seconds\": 1e20}\n",
                  "line 1: drag seconds wants seconds from 0 to 3600"},
        ParseCase{"{\"explode\": {\"at\": [4e38, 4e38]}}\n",
                  "line 1: explode wants {\"at\": [x, y], ...}"},
        ParseCase{"{\"explode\": {\"at\": [0, 0], \"count\": 2.5}}\n",
                  "line 1: explode count wants a whole number from 0 to 10000"},
        ParseCase{"{\"explode\": {\"at\": [0, 0], \"damage\": [9, 3]}}\n",
                  "line 1: explode damage wants [min, max]"},
        ParseCase{"{\"explode\": {\"at\": [0, 0], \"scale\": 0}}\n",
                  "line 1: explode scale wants a number above 0 and up to 1000"},
        ParseCase{"{\"explode\": {\"at\": [0, 0], \"radius\": 1e30}}\n",
                  "line 1: explode radius wants a number from 0 to 100000"},
        ParseCase{"{\"explode\": {\"at\": [0, 0], \"raduis\": 2}}\n",
                  "line 1: explode has no key 'raduis'"},
        ParseCase{"{\"setting\": {\"ui_Scale\": 1e39}}\n",
                  "line 1: setting value of 'ui_Scale' must be text, an int or a finite float"},
        ParseCase{"{\"setting\": {\"map_Select\": 3000000000}}\n",
                  "line 1: setting value of 'map_Select' must be text, an int or a finite float"},
        ParseCase{"{\"screenshot\": \"a.png\", \"interface\": \"no\"}\n",
                  "line 1: screenshot interface wants true or false"}));

TEST(ParseScenarioDepthTest, DeepNestingIsRefusedBeforeItIsParsed) {
    std::string error;
    // Arrays and objects are tried apart, as both must count towards the depth. The texts are
    // never closed, so a parser that read them first would call them bad JSON; getting the depth
    // message instead shows that the depth is checked before that.
    for (const std::string& open : {std::string("["), std::string("{\"a\":")}) {
        std::string deep = "{\"load_map\": ";
        // This makes 200,000 characters of arrays or 1,000,000 of objects, far past the limit of
        // 16 levels.
        for (int i = 0; i < 200000; ++i) deep += open;
        EXPECT_FALSE(ParseScenario(deep + "\n", &error));
        EXPECT_EQ(error, "line 1: nested deeper than 16");
    }
    // Brackets inside a string are text, not nesting.
    EXPECT_TRUE(ParseScenario("{\"button\": \"" + std::string(100, '[') + "\"}\n", &error))
        << error;
}

// The two commands add up: 600 frames are 10 seconds, and 2.5 seconds of waiting are 150 frames.
TEST(ScenarioRunnerTest, FramesAndWaitAdvanceGameTimeAtSixtyFramesPerSecond) {
    engine::Engine engine;
    ScenarioRunner runner(engine);
    std::string error;
    auto commands = ParseScenario("{\"frames\": 600}\n{\"wait\": 2.5}\n", &error);
    // ASSERT, not EXPECT, because the next line dereferences the result.
    ASSERT_TRUE(commands);
    EXPECT_EQ(runner.Run(*commands), 0);
    auto dump = StateDump::Build();
    // After the scene's start-up frame, which the runner runs before the first line.
    EXPECT_NEAR(dump["time"].get<double>(), 12.5 + 1 / 60.0, 1e-3);
    // 1 start-up frame + 600 + 150 = 751. The time's tolerance of 0.001 is well under a frame's
    // 0.0167 seconds, so one frame too many or too few fails both checks.
    EXPECT_EQ(dump["frame"].get<long>(), 751);
}

// The script is valid and parses; it fails only when run, since this bare engine has no maps to
// load. The runner then reports the line, returns 2 instead of 0 and leaves the rest of the script
// unplayed.
TEST(ScenarioRunnerTest, CommandWithoutItsSubsystemIsNotAvailableYet) {
    engine::Engine engine;
    ScenarioRunner runner(engine);
    std::string error;
    auto commands = ParseScenario("{\"load_map\": 0}\n{\"frames\": 10}\n", &error);
    ASSERT_TRUE(commands);
    // Capturing has to begin before Run, which writes the message while it works.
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
    // Only the refusal matters here; the wording for an unknown flag is left open.
    EXPECT_FALSE(ParseOptions({"--nope"}, &error));
    auto ok = ParseOptions({"--headless", "--seed", "7", "--frames", "120"}, &error);
    // The fields below are optionals read without a check, so each must have been set by its flag.
    ASSERT_TRUE(ok);
    EXPECT_TRUE(ok->headless);
    EXPECT_EQ(*ok->seed, 7u);
    EXPECT_EQ(*ok->frames, 120);
}

// The flag counts maps from 1, whereas a script's load_map takes an index from 0.
TEST(OptionsTest, MapIsOneOfTheBuiltInMapsCountedFromOne) {
    std::string error;
    auto ok = ParseOptions({"--map", "20"}, &error);
    ASSERT_TRUE(ok) << error;
    EXPECT_EQ(*ok->map, 20);
    // The nearest numbers outside each end of the range, to catch a bound that is off by one.
    for (const char* bad : {"0", "21"}) {
        EXPECT_FALSE(ParseOptions({"--map", bad}, &error)) << bad;
        EXPECT_EQ(error, std::string("--map needs a map number from 1 to 20, got '") + bad + "'");
    }
}

TEST(OptionsTest, SizeIsWidthByHeightWithinSaneBounds) {
    std::string error;
    auto ok = ParseOptions({"--size", "1280x960"}, &error);
    ASSERT_TRUE(ok) << error;
    // The extra parentheses keep the macro from splitting its argument at the comma inside the
    // braces.
    EXPECT_EQ(*ok->size, (std::pair{1280, 960}));
    // In turn: no separator, no height, no width, a third part, both sides under 64, a width over
    // 8192 and a negative width. All get the same message, with the text quoted as it was given.
    for (const char* bad :
         {"1280", "1280x", "x960", "1280x960x2", "10x10", "99999x960", "-5x960"}) {
        EXPECT_FALSE(ParseOptions({"--size", bad}, &error)) << bad;
        EXPECT_EQ(error,
                  std::string("--size needs WIDTHxHEIGHT between 64 and 8192, got '") + bad + "'");
    }
}

}  // namespace
