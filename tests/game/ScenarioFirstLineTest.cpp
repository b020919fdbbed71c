/*
 * Runs short scripts on a newly loaded play scene and checks the state dumped after them, or the
 * error and exit code when a line cannot be carried out. RunFresh gives every script its own
 * GameSession and ScenarioRunner, so one script's scene never reaches the next. Settings and the
 * effects switch live outside the session and are reset by hand. Commands have to be registered
 * before a script runs; most are registered in SetUp, and the screenshot command in RunFresh
 * because it needs the session.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "app/ExplodeCommand.h"
#include "app/GameSession.h"
#include "app/InterfaceCommands.h"
#include "app/PointerCommands.h"
#include "app/ScenarioRunner.h"
#include "app/ScreenshotCommand.h"
#include "app/SettingCommand.h"
#include "app/SkillCommand.h"
#include "engine/core/GameObject.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/RectTransform.h"
#include "game/frame/SaveManager.h"
#include "game/shell/GameManager.h"
#include "game/skills/BombBase.h"
#include "tests/game/PlaySceneFixture.h"

namespace {

using nlohmann::ordered_json;

// Every command works on the script's first line: the runner lets the scene wire itself up
// before it takes one.
class ScenarioFirstLineTest : public PlaySceneFixture {
protected:
    void SetUp() override {
        PlaySceneFixture::SetUp();
        RegisterPointerCommands();
        RegisterInterfaceCommands();
        RegisterSettingCommand();
        RegisterSkillCommand();
        RegisterExplodeCommand();
    }
    // The effects switch is static and outlives the session, so it is put back on before the base
    // fixture cleans up.
    void TearDown() override {
        GameManager::SetEffectIsOn(true);
        PlaySceneFixture::TearDown();
    }

    // The lines run on a freshly loaded play scene; the dump after them, or {} on a failure.
    ordered_json RunFresh(const std::string& lines, int code = 0) {
        // The runner works on the session's engine, so the session is declared first and destroyed
        // last. The code is the exit code expected of the run, 0 unless a test wants a failure.
        GameSession session(true);
        EXPECT_TRUE(session.LoadFirstScene("BorvaleScene"));
        RegisterScreenshotCommand(session);
        ScenarioRunner runner(session.engine());
        return Run(runner, lines, code);
    }

    // Where the menu's play button sits on the screen once the menu is laid out.
    static std::string PlayButtonOnScreen() {
        // Uses a session of its own, gone again before any script starts. One frame has to run
        // first, since the button's rectangle is right only after layout.
        GameSession session(true);
        EXPECT_TRUE(session.LoadFirstScene("BorvaleScene"));
        session.engine().Frame(ScenarioRunner::kFrameTime);
        engine::GameObject* button = engine::GameObject::Find("PlayButton");
        // Without a button the tap lands on a corner point, so the case fails on its own check and
        // not on a null pointer here.
        if (!button) return "[0, 0]";
        engine::Vec2 c = button->GetComponent<engine::RectTransform>()->WorldRect().center();
        // Returned as JSON text so that it can be pasted straight into a script line.
        return nlohmann::json::array({c.x, c.y}).dump();
    }
};

// One script with the check made on its dump. The lines are a std::string because the tap and
// screenshot scripts are put together at run time.
struct FirstLineCase {
    const char* name;
    std::string lines;
    std::function<void(const ordered_json&)> check;
};

TEST_F(ScenarioFirstLineTest, EveryCommandTakesEffectOnTheFirstLine) {
    const std::string shot = Data() / "first_line.png";
    // A picture left by an earlier run would let the screenshot case pass without writing
    // anything.
    std::filesystem::remove(shot);
    // The runner's start-up frame shows in the expected numbers: three frames end at frame 4, and
    // a paused run of 30 frames stays at a time of 1/60 s.
    const std::vector<FirstLineCase> cases = {
        {"setting, then a map the RPG wrecks",
         "{\"setting\": {\"effect_IsOn\": 0}}\n{\"load_map\": 19}\n{\"skill\": \"rpg\"}\n"
         "{\"drag\": [{\"building\": 0, \"at\": [0, 0], \"plus\": [-11, 1.28]}, "
         "{\"building\": 0, \"at\": [0, 0], \"plus\": [2, 15.5]}], \"seconds\": 0.3}\n"
         "{\"wait\": 4}",
         [](const ordered_json& d) {
             // The dump is taken once, after the final wait, so the setting has to survive loading
             // the map and choosing the skill.
             EXPECT_EQ(d["menu"]["effectIsOn"], false);
             EXPECT_EQ(d["menu"]["shown"], false) << "the map hid the menu";
             EXPECT_GT(d["blocks"]["broken"].get<int>(), 0) << "the drag reached the skill";
         }},
        {"load_map", "{\"load_map\": 2}",
         [](const ordered_json& d) {
             EXPECT_EQ(d["map"]["index"], 2);
             EXPECT_GT(d["blocks"]["total"].get<int>(), 0);
             EXPECT_EQ(d["menu"]["shown"], false);
         }},
        {"button", "{\"button\": \"PlayButton\"}",
         [](const ordered_json& d) {
             // The button both hides the menu and loads a map, hence blocks without any load_map
             // line.
             EXPECT_EQ(d["menu"]["shown"], false);
             EXPECT_GT(d["blocks"]["total"].get<int>(), 0);
         }},
        {"tap", "{\"tap\": " + PlayButtonOnScreen() + ", \"screen\": true}",
         [](const ordered_json& d) { EXPECT_EQ(d["menu"]["shown"], false); }},
        {"skill", "{\"skill\": \"rpg\"}",
         [](const ordered_json& d) { EXPECT_EQ(d["skill"]["name"], "rpg"); }},
        {"explode", "{\"explode\": {\"at\": [0, -20]}}",
         [](const ordered_json& d) { EXPECT_EQ(d["explosions"], 1); }},
        {"frames", "{\"frames\": 3}",
         [](const ordered_json& d) { EXPECT_EQ(d["frame"], 4) << "after the start-up frame"; }},
        {"wait", "{\"wait\": 1}",
         [](const ordered_json& d) { EXPECT_NEAR(d["time"].get<double>(), 1 + 1 / 60.0, 1e-3); }},
        {"pause", "{\"pause\": true}\n{\"frames\": 30}",
         [](const ordered_json& d) { EXPECT_NEAR(d["time"].get<double>(), 1 / 60.0, 1e-3); }},
        {"screenshot", "{\"screenshot\": \"" + shot + "\"}",
         [shot](const ordered_json&) { EXPECT_TRUE(std::filesystem::exists(shot)); }},
    };
    for (const FirstLineCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.check(RunFresh(c.lines));
        // Scripts leave stored settings behind, such as effects off from the first case. Both the
        // store and the switch in memory are cleared, or later cases would start from them.
        engine::SettingsStore::Main().DeleteAll();
        GameManager::SetEffectIsOn(true);
    }
}

// A failing line and the start of its message; the text is searched for, so details that follow it
// may vary.
struct BadLineCase {
    const char* line;
    const char* error;
};

// Takes over the fixture's commands and RunFresh, and adds a parameter so that each bad line is a
// test of its own.
class ScenarioBadLineTest : public ScenarioFirstLineTest,
                            public ::testing::WithParamInterface<BadLineCase> {};

TEST_P(ScenarioBadLineTest, ALineThatCannotDoWhatItSaysStopsTheRunWithExitTwo) {
    testing::internal::CaptureStderr();
    // The bad line sits between two good ones, so the reported number must be 2, which a runner
    // that always named the first line would miss.
    RunFresh(std::string("{\"frames\": 1}\n") + GetParam().line + "\n{\"frames\": 1}", 2);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(std::string("script line 2: ") + GetParam().error), std::string::npos)
        << err;
    // A map that does not exist is not remembered as the one chosen.
    EXPECT_LT(engine::SettingsStore::Main().GetInt(SaveManager::map_Select), 20);
}

// The map numbers cover the first one past the end, 20, and the largest 32-bit integer. The
// building and crowd lines fail because no map has been loaded.
INSTANTIATE_TEST_SUITE_P(
    Lines, ScenarioBadLineTest,
    ::testing::Values(
        BadLineCase{"{\"button\": \"NoSuchButton\"}",
                    "button: no active button named 'NoSuchButton'"},
        BadLineCase{"{\"skill\": \"KingKong\"}", "skill: not available yet (no button for skill"},
        BadLineCase{"{\"load_map\": 20}", "load_map: no built-in map 20 (maps are 0 to 19)"},
        BadLineCase{"{\"load_map\": 2147483647}", "load_map: no built-in map 2147483647"},
        BadLineCase{"{\"tap\": {\"building\": 0}}", "tap: the map has no building"},
        BadLineCase{"{\"explode\": {\"at\": {\"crowd\": 5}}}",
                    "explode: no one in the map is alive"},
        BadLineCase{"{\"tap\": {\"view\": true}, \"screen\": true}",
                    "tap: a spot of the map is no screen point"}));

// A spot the loaded map does not have is named, and nothing is pressed.
TEST_F(ScenarioFirstLineTest, ASpotTheMapLacksStopsTheRunNamingIt) {
    testing::internal::CaptureStderr();
    RunFresh("{\"load_map\": 0}\n{\"tap\": {\"building\": 1000}}", 2);
    std::string err = testing::internal::GetCapturedStderr();
    // The expected text stops before the number of buildings, so the test does not depend on how
    // many map 0 has.
    EXPECT_NE(err.find("script line 2: tap: the map has no building 1000 (it has "),
              std::string::npos)
        << err;
}

}  // namespace
