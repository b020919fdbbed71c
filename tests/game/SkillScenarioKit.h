#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/InterfaceCommands.h"
#include "app/PointerCommands.h"
#include "app/ScenarioRunner.h"
#include "app/SkillCommand.h"
#include "engine/core/Engine.h"
#include "engine/physics/Physics2D.h"
#include "game/frame/TagAndLayerHolder.h"
#include "game/maps/MapManager.h"
#include "game/skills/BombBase.h"
#include "game/skills/SkillManager.h"
#include "game/world/BlockBase.h"
#include "tests/game/PlaySceneFixture.h"
#include "tests/game/TownProbe.h"

using namespace town_probe;

// The play scene over the built assets, past the menu, with the pointer, button and skill
// commands: a skill is chosen and used as a player would, and the test reads the dump and
// the world. Town points are found by looking, not taken from one map's layout, so that the
// checks hold when the built-in maps change.
class SkillScenarioTest : public PlaySceneFixture {
protected:
    void SetUp() override {
        PlaySceneFixture::SetUp();
        RegisterPointerCommands();
        RegisterInterfaceCommands();
        RegisterSkillCommand();
        session = std::make_unique<GameSession>(true);
        ASSERT_TRUE(session->LoadFirstScene("BorvaleScene"));
        runner = std::make_unique<ScenarioRunner>(session->engine());
    }

    void TearDown() override {
        runner.reset();
        session.reset();
        PlaySceneFixture::TearDown();
    }

    nlohmann::ordered_json Run(const std::string& script) {
        return PlaySceneFixture::Run(*runner, script);
    }
    // Opens built-in map `index` (0-based), past the menu the first time, and lets it settle.
    nlohmann::ordered_json OpenMap(int index) {
        std::string lines = played_ ? "" : "{\"button\": \"PlayButton\"}\n";
        played_ = true;
        lines += "{\"load_map\": " + std::to_string(index) + "}\n{\"wait\": 1}";
        return Run(lines);
    }
    void Seconds(float s) { runner->RunFrames(static_cast<long>(s / ScenarioRunner::kFrameTime + 0.5f)); }
    // Steps frames until `done` or `limit` seconds have passed; true when done.
    bool RunUntil(const std::function<bool()>& done, float limit) {
        for (float t = 0; t < limit; t += ScenarioRunner::kFrameTime) {
            if (done()) return true;
            runner->RunFrames(1);
        }
        return done();
    }

    static std::vector<BlockBase*> Blocks() {
        std::vector<BlockBase*> blocks;
        for (const auto& root : engine::Engine::Current()->roots())
            for (BlockBase* b : root->GetComponentsInChildren<BlockBase>(true)) blocks.push_back(b);
        return blocks;
    }
    static int Broken() {
        int n = 0;
        for (BlockBase* b : Blocks()) n += b->isBroken;
        return n;
    }
    // Copies of skill objects ("Object/...") out of their pools in the dump.
    static int SkillObjectsInUse(const nlohmann::ordered_json& dump) {
        int n = 0;
        for (const auto& [path, pool] : dump["pools"].items())
            if (path.starts_with("Object/")) n += pool["inUse"].get<int>();
        return n;
    }
    static int Kind(const nlohmann::ordered_json& dump, const char* kind) {
        return dump["explosionsByKind"].value(kind, 0);
    }
    // Script lines that choose `skill`, unless it is chosen already, and tap the world at
    // (x, 0).
    static std::string ChooseAndTap(const std::string& skill, float x) {
        std::string lines;
        if (EnumName(SkillManager::skillID.value()) != skill) {
            lines += "{\"skill\": \"";
            lines += skill;
            lines += "\"}\n";
        }
        lines += "{\"tap\": ";
        lines += Point(x, 0);
        lines += "}";
        return lines;
    }
    static std::string Point(float x, float y) {
        nlohmann::json point = {x, y};
        return point.dump();
    }

    // Made once the fixture has pointed the game at the built assets.
    std::unique_ptr<GameSession> session;
    std::unique_ptr<ScenarioRunner> runner;

private:
    bool played_ = false;
};
