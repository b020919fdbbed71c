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
    // The top of whatever stands at x (a block or the ground), looking down from high up.
    static engine::RaycastHit2D LookDown(float x, int mask) {
        return engine::Physics2D::Raycast({x, 60}, {0, -1}, 200, mask);
    }
    static int BuildingMask() { return TagAndLayerHolder::GetBuildingBlockLayer(); }
    static int GroundMask() { return engine::Layers::GetMask({TagAndLayerHolder::groundLayerMask}); }
    // The x of the highest roof in [from, to], in steps of `step`.
    static float HighestRoofX(float from, float to, float step = 0.5f) {
        float bestX = from, bestY = -1e9f;
        for (float x = from; x <= to; x += step) {
            engine::RaycastHit2D hit = LookDown(x, BuildingMask());
            if (hit.collider && hit.point.y > bestY) bestX = x, bestY = hit.point.y;
        }
        return bestX;
    }
    // The x nearest `around` with nothing but the ground below it for `clear` units each side.
    static float OpenGroundX(float around, float clear = 2) {
        auto open = [&](float x) {
            for (float dx = -clear; dx <= clear; dx += 0.25f)
                if (LookDown(x + dx, BuildingMask()).collider) return false;
            return true;
        };
        for (float d = 0; d < 80; d += 0.5f) {
            if (open(around + d)) return around + d;
            if (open(around - d)) return around - d;
        }
        return around;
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
