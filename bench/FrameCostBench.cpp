#include <benchmark/benchmark.h>
#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "BenchRatios.h"
#include "RawWorldCopy.h"
#include "app/ExplodeCommand.h"
#include "app/GameSession.h"
#include "app/InterfaceCommands.h"
#include "app/MapCommands.h"
#include "app/PointerCommands.h"
#include "app/ScenarioRunner.h"
#include "app/ScenarioScript.h"
#include "app/SkillCommand.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ConstantForce2D.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ProjectSettings.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SortingLayers.h"
#include "engine/resources/AssetRoot.h"
#include "engine/resources/Resources.h"
#include "game/maps/MapManager.h"
#include "game/people/HumanControl.h"

// What a frame of the largest built-in map costs beside the physics it drives. Every scene is
// played several times, taking turns with the others (A B C A B C ...) after a warm-up round,
// and each figure is the median over those runs:
// - overhead_NAME: the whole frame without drawing over Box2D's step inside it;
// - step_vs_raw_NAME: Box2D's step inside the game over the same step in a plain Box2D copy of
//   the game's world made at that moment, in windows that alternate which side goes first;
// - people_idle: the idle map's median frame with its people over the same without them;
// with each frame split into Box2D, our physics layer, the interface and the rest, and the
// heap allocations of an idle frame.
namespace {

#ifndef BORVALE_BENCH_ASSET_DIR
#define BORVALE_BENCH_ASSET_DIR "assets"
#endif

using engine::Engine;
using Clock = std::chrono::steady_clock;
using Ms = std::chrono::duration<double, std::milli>;

constexpr int kLargestMap = MapManager::MAX_MAP_INDEX - 1;
constexpr int kRounds = 5;
constexpr float kSettleSeconds = 6;
// A raw window every second of play: a few steps to rebuild the copy's contact cache, then the
// timed ones.
constexpr int kWindowEvery = 60;
constexpr int kWarmSteps = 3;
constexpr int kTimedSteps = 25;
constexpr float kStep = 0.02f;

struct Scene {
    const char* name;
    bool people;
    int frames;
    // The scenario lines that start the play once the map has settled; none for the idle map.
    std::string (*play)(const MapManager&);
};

// A launcher aimed from left of the town at its first building, as the RPG scenario does.
std::string RpgVolley(const MapManager& map) {
    return "{\"skill\": \"rpg\"}\n{\"drag\": [[" + std::to_string(map.minBlocksX - 6) +
           ", -26.2], [" + std::to_string(map.minBlocksX + 7) + ", -19]], \"seconds\": 0.3}";
}

// Four large blasts at once, spread over the town's width.
std::string FourBlasts(const MapManager& map) {
    std::string lines;
    for (int i = 1; i <= 4; ++i) {
        float x = map.minBlocksX + (map.maxBlockX - map.minBlocksX) * i / 5.0f;
        lines += "{\"explode\": {\"at\": [" + std::to_string(x) +
                 ", -20], \"radius\": 6, \"force\": 300, \"count\": 40}}\n";
    }
    return lines;
}

std::string AtomBomb(const MapManager& map) {
    float x = (map.minBlocksX + map.maxBlockX) / 2;
    return "{\"skill\": \"atomBomb\"}\n{\"tap\": [" + std::to_string(x) + ", 0]}";
}

const Scene kScenes[] = {
    {"idle", false, 600, nullptr},         {"idle_people", true, 600, nullptr},
    {"rpg", true, 1800, RpgVolley},        {"blasts", true, 480, FourBlasts},
    {"atombomb", true, 480, AtomBomb},
};

struct Sample {
    std::vector<Engine::FrameTimes> frames;
    std::vector<double> gameStepMs, rawStepMs;
    // Awake bodies at the end of each window: how closely the copy kept to the game.
    std::vector<double> gameAwake, rawAwake;
    // Over the frames outside the raw windows, whose copies allocate.
    uint64_t allocations = 0;
    int countedFrames = 0;
    bool unfaithfulCopy = false;
};

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

class LargestMap {
public:
    explicit LargestMap(bool people) {
        RegisterMapCommands();
        RegisterPointerCommands();
        RegisterInterfaceCommands();
        RegisterSkillCommand();
        RegisterExplodeCommand();
        session_ = std::make_unique<GameSession>(true);
        session_->LoadFirstScene("BorvaleScene");
        runner_ = std::make_unique<ScenarioRunner>(session_->engine());
        ok_ = Run("{\"load_map\": " + std::to_string(kLargestMap) + "}");
        map_ = MapManager::instance();
        if (!ok_ || !map_) return;
        // Gone before their first step, so that they wake nothing.
        if (!people)
            for (HumanControl* h : map_->LoadFromFile->GetComponentsInChildren<HumanControl>())
                engine::GameObject::Destroy(h->gameObject());
        ok_ = Run("{\"wait\": " + std::to_string(kSettleSeconds) + "}");
    }

    bool ok() const { return ok_; }
    const MapManager& map() const { return *map_; }
    Engine& engine() { return session_->engine(); }

    bool Run(const std::string& script) {
        if (script.empty()) return true;
        std::string error;
        auto commands = ParseScenario(script, &error);
        return commands && runner_->Run(*commands) == 0;
    }

private:
    std::unique_ptr<GameSession> session_;
    std::unique_ptr<ScenarioRunner> runner_;
    MapManager* map_ = nullptr;
    bool ok_ = false;
};

int AwakeBodies(b2World& world) {
    int n = 0;
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) n += b->IsAwake() && b->IsEnabled();
    return n;
}

int LayerOf(b2Fixture& f) {
    auto* collider = reinterpret_cast<engine::Collider2D*>(f.GetUserData().pointer);
    return collider ? collider->gameObject()->layer() : 0;
}

class Player {
public:
    Player(LargestMap& map, Sample& out) : map_(map), out_(out) {}

    void Frame(bool counted) {
        uint64_t before = bench::AllocationCount();
        map_.engine().Frame(ScenarioRunner::kFrameTime);
        if (counted) {
            out_.allocations += bench::AllocationCount() - before;
            ++out_.countedFrames;
        }
        out_.frames.push_back(map_.engine().lastFrameTimes());
    }

    // Box2D's step in the game and in a copy of its world made now, per step, over the same
    // stretch of play; odd windows step the game first.
    void Window(int index) {
        engine::PhysicsWorld& physics = map_.engine().physics();
        bench::RawWorldCopy raw(physics.world(), LayerOf, engine::LayerCollisionMatrix::Collides);
        out_.unfaithfulCopy = out_.unfaithfulCopy || raw.skippedJoints() || raw.unfiltered();
        for (const auto& root : map_.engine().roots())
            for (engine::ConstantForce2D* f : root->GetComponentsInChildren<engine::ConstantForce2D>())
                if (auto* rb = f->gameObject()->GetComponent<engine::Rigidbody2D>(); rb && rb->body())
                    raw.AddSteadyPush(rb->body(), {f->force().x, f->force().y},
                                      {f->relativeForce().x, f->relativeForce().y}, f->torque());
        double rawMs = 0, gameMs = 0;
        auto stepRaw = [&] {
            for (int i = 0; i < kWarmSteps; ++i) raw.Step(kStep);
            Clock::time_point start = Clock::now();
            for (int i = 0; i < kTimedSteps; ++i) raw.Step(kStep);
            rawMs = Ms(Clock::now() - start).count() / kTimedSteps;
        };
        auto stepGame = [&] {
            int steps = 0, timed = 0;
            double box = 0;
            while (steps < kWarmSteps + kTimedSteps) {
                Frame(false);
                int n = map_.engine().fixedStepsLastFrame();
                if (steps >= kWarmSteps) box += out_.frames.back().boxStepMs, timed += n;
                steps += n;
            }
            gameMs = timed ? box / timed : 0;
        };
        if (index % 2) {
            stepGame();
            stepRaw();
        } else {
            stepRaw();
            stepGame();
        }
        out_.gameAwake.push_back(physics.AwakeBodyCount());
        out_.rawAwake.push_back(AwakeBodies(raw.world()));
        out_.gameStepMs.push_back(gameMs);
        out_.rawStepMs.push_back(rawMs);
    }

private:
    LargestMap& map_;
    Sample& out_;
};

Sample Play(const Scene& scene, int frames) {
    Sample sample;
    LargestMap map(scene.people);
    if (!map.ok() || (scene.play && !map.Run(scene.play(map.map())))) {
        std::fprintf(stderr, "frame cost: %s did not start\n", scene.name);
        return sample;
    }
    Player player(map, sample);
    for (int window = 0; int(sample.frames.size()) < frames;) {
        if (sample.frames.size() >= size_t(kWindowEvery) * (window + 1))
            player.Window(window++);
        else
            player.Frame(true);
    }
    return sample;
}

struct Figures {
    std::vector<double> overhead, stepVsRaw, medianMs, p99Ms, meanMs, boxMs, layerMs,
        interfaceMs, gameStepMs, rawStepMs, gameAwake, rawAwake, allocationsPerFrame;
};

void Add(Figures& f, const Sample& s) {
    if (s.frames.empty()) return;
    std::vector<double> update;
    double sum = 0, box = 0, physics = 0, ui = 0;
    for (const Engine::FrameTimes& t : s.frames) {
        update.push_back(t.updateMs);
        sum += t.updateMs, box += t.boxStepMs, physics += t.physicsMs, ui += t.interfaceMs;
    }
    double n = double(s.frames.size());
    f.overhead.push_back(sum / box);
    f.medianMs.push_back(Median(update));
    f.p99Ms.push_back(Percentile(update, 0.99));
    f.meanMs.push_back(sum / n);
    f.boxMs.push_back(box / n);
    f.layerMs.push_back((physics - box) / n);
    f.interfaceMs.push_back(ui / n);
    std::vector<double> windows;
    for (size_t i = 0; i < s.gameStepMs.size(); ++i)
        if (s.rawStepMs[i] > 0) windows.push_back(s.gameStepMs[i] / s.rawStepMs[i]);
    f.stepVsRaw.push_back(Median(windows));
    f.gameStepMs.push_back(Median(s.gameStepMs));
    f.rawStepMs.push_back(Median(s.rawStepMs));
    f.gameAwake.push_back(Median(s.gameAwake));
    f.rawAwake.push_back(Median(s.rawAwake));
    if (s.countedFrames) f.allocationsPerFrame.push_back(double(s.allocations) / s.countedFrames);
}

std::string Format(const char* format, auto... args) {
    char line[256];
    std::snprintf(line, sizeof line, format, args...);
    return line;
}

void Report(const Scene& scene, const Figures& f) {
    auto& out = bench::ReportLines();
    out.push_back(Format("ratio overhead_%s: %.3f (frame %.3f ms, Box2D step %.3f ms a frame)",
                         scene.name, Median(f.overhead), Median(f.meanMs), Median(f.boxMs)));
    out.push_back(Format("ratio step_vs_raw_%s: %.3f (in the game %.4f ms, raw %.4f ms a step; "
                         "%.0f and %.0f bodies awake)",
                         scene.name, Median(f.stepVsRaw), Median(f.gameStepMs),
                         Median(f.rawStepMs), Median(f.gameAwake), Median(f.rawAwake)));
    double box = Median(f.boxMs), layer = Median(f.layerMs), ui = Median(f.interfaceMs);
    out.push_back(Format("split %s: Box2D %.3f, physics layer %.3f, interface %.3f, update "
                         "%.3f ms a frame; median frame %.3f ms, p99 %.3f",
                         scene.name, box, layer, ui, Median(f.meanMs) - box - layer - ui,
                         Median(f.medianMs), Median(f.p99Ms)));
    if (!f.allocationsPerFrame.empty() && !scene.play)
        out.push_back(Format("allocations %s: %.2f per frame", scene.name,
                             Median(f.allocationsPerFrame)));
}

void FrameCost(benchmark::State& state) {
    const char* dir = std::getenv("BORVALE_ASSETS");
    engine::AssetRoot::Set(dir ? dir : BORVALE_BENCH_ASSET_DIR);
    if (auto text = engine::Resources::Text("ProjectSettings")) {
        auto settings = nlohmann::json::parse(*text, nullptr, false);
        engine::LoadProjectSettings(settings);
        engine::SortingLayers::Read(settings.value("sortingLayers", nlohmann::json::array()));
    }
    constexpr size_t kSceneCount = std::size(kScenes);
    std::vector<Figures> figures(kSceneCount);
    std::vector<double> peopleIdle;
    bool unfaithful = false;
    for (auto _ : state) {
        for (const Scene& scene : kScenes) Play(scene, 2 * kWindowEvery);  // warm-up
        for (int round = 0; round < kRounds; ++round) {
            double idle = 0, idlePeople = 0;
            for (size_t i = 0; i < kSceneCount; ++i) {
                Sample s = Play(kScenes[i], kScenes[i].frames);
                Add(figures[i], s);
                unfaithful = unfaithful || s.unfaithfulCopy;
                if (std::string_view(kScenes[i].name) == "idle") idle = figures[i].medianMs.back();
                if (std::string_view(kScenes[i].name) == "idle_people")
                    idlePeople = figures[i].medianMs.back();
            }
            if (idle > 0) peopleIdle.push_back(idlePeople / idle);
        }
    }
    for (size_t i = 0; i < kSceneCount; ++i) Report(kScenes[i], figures[i]);
    auto& out = bench::ReportLines();
    // The headline figures under the names the frame budget uses.
    auto median = [&](const char* name, auto member) {
        for (size_t i = 0; i < kSceneCount; ++i)
            if (std::string_view(kScenes[i].name) == name) return Median(figures[i].*member);
        return 0.0;
    };
    double worstStep = 0;
    for (const char* name : {"rpg", "blasts", "atombomb"})
        worstStep = std::max(worstStep, median(name, &Figures::stepVsRaw));
    out.push_back(Format("ratio step_vs_raw: %.3f (the largest under load)", worstStep));
    out.push_back(Format("ratio people_idle: %.3f (median frame %.3f ms with people, %.3f ms "
                         "without)",
                         Median(peopleIdle), median("idle_people", &Figures::medianMs),
                         median("idle", &Figures::medianMs)));
    if (unfaithful)
        out.push_back("warning: the raw copy skipped joints or filters: not the same scene");
}

const bool registered = [] {
    benchmark::RegisterBenchmark("frame_cost/largest_map", FrameCost)
        ->Iterations(1)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
