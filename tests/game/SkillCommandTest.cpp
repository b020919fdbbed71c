/*
 * Runs short scenario scripts through the parser and the runner, and judges the skill command by
 * exit code, error text and state dump. The engine belongs to the fixture and not to a run, so a
 * later Run in the same test continues with the skill the earlier one left chosen.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/ScenarioRunner.h"
#include "app/ScenarioScript.h"
#include "app/SkillCommand.h"
#include "game/frame/StateDump.h"
#include "tests/game/RPGTestRig.h"

namespace skill_test {
namespace {

class SkillCommandTest : public ::testing::Test, protected RPGRig {
protected:
    SkillCommandTest() { RegisterSkillCommand(); }
    int Run(const std::string& script, std::string* err) {
        std::string error;
        auto commands = ParseScenario(script, &error);
        EXPECT_TRUE(commands) << error;
        ScenarioRunner runner(engine);
        // Only the runner's own output is captured; a parse error is reported through the
        // expectation above instead.
        testing::internal::CaptureStderr();
        int code = runner.Run(*commands);
        *err = testing::internal::GetCapturedStderr();
        return code;
    }
};

TEST_F(SkillCommandTest, PressesTheSkillsButtonAfterOpeningItsTab) {
    std::string err;
    EXPECT_EQ(Run("{\"skill\": \"rpg\"}\n", &err), 0) << err;
    auto dump = StateDump::Build();
    EXPECT_EQ(dump["skill"]["name"], "rpg");
    EXPECT_EQ(dump["skill"]["tab"], 1);
    EXPECT_TRUE(RPGManager::instance()->gameObject()->activeSelf());

    EXPECT_EQ(Run("{\"skill\": \"rpg\"}\n", &err), 0) << "pressed again, as a player would";
    EXPECT_EQ(StateDump::Build()["skill"]["name"], "none");
}

TEST_F(SkillCommandTest, AnUnknownSkillIsAScriptErrorAndAnUnbuiltOneIsNotAvailable) {
    std::string err;
    // The valid first line puts the bad one second, so the message has to carry the right line
    // number.
    EXPECT_EQ(Run("{\"frames\": 1}\n{\"skill\": \"laser\"}\n", &err), 2);
    EXPECT_NE(err.find("line 2: skill: unknown skill 'laser'; skills are rpg, atomBomb"),
              std::string::npos)
        << err;
    // KingKong is a known skill name, so it fails later than laser does, at the search for its
    // button.
    EXPECT_EQ(Run("{\"skill\": \"KingKong\"}\n", &err), 2);
    EXPECT_NE(err.find("not available yet (no button for skill 'KingKong')"), std::string::npos)
        << err;
    EXPECT_EQ(StateDump::Build()["skill"]["name"], "none");
}

}  // namespace
}  // namespace skill_test
