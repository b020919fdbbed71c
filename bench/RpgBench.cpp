#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "BenchRatios.h"
#include "engine/core/Engine.h"
#include "engine/physics/ProjectSettings.h"
#include "engine/render/Camera.h"
#include "engine/resources/AssetRoot.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Scenes.h"
#include "engine/store/DataFolder.h"
#include "game/frame/GameConfig.h"
#include "game/frame/GameManager.h"
#include "game/frame/PoolManager.h"
#include "game/maps/MapManager.h"
#include "game/skills/SkillManager.h"

// Thirty seconds of one RPG launcher firing into the largest built-in map, as the RPG
// scenario plays it, against thirty seconds of the same map left alone. Frame times are the
// game's own (update and physics, no drawing); the counters give their median and 99th
// percentile, and the ratio of each to the idle map's median frame.
namespace {

#ifndef BORVALE_BENCH_ASSET_DIR
#define BORVALE_BENCH_ASSET_DIR "assets"
#endif

constexpr int kLargestMap = MapManager::MAX_MAP_INDEX - 1;
constexpr float kFrame = 1 / 60.0f;
constexpr int kFrames = 30 * 60;

struct PlayScene {
    PlayScene() {
        const char* dir = std::getenv("BORVALE_ASSETS");
        engine::AssetRoot::Set(dir ? dir : BORVALE_BENCH_ASSET_DIR);
        engine::DataFolder::Set(
            (std::filesystem::temp_directory_path() / "borvale_rpg_bench").string());
        if (auto settings = engine::Resources::Text("ProjectSettings"))
            engine::LoadProjectSettings(nlohmann::json::parse(*settings, nullptr, false));
        engine::Scenes::Install(engine);
        ok = engine.LoadSceneNow(GameConfig::playGameSceneName);
        Frames(1);
        if (!ok || !GameManager::instance()) return;
        GameManager::instance()->LoadMap(kLargestMap);
        PoolManager::instance()->RefreshPool();
        Frames(2);
    }
    void Frames(int n, std::vector<double>* times = nullptr) {
        for (int i = 0; i < n; ++i) {
            engine.Frame(kFrame);
            if (times) times->push_back(engine.lastUpdateMs());
        }
    }
    // A drag from left of the town towards it, in world units, 0.3 s long.
    void AimLauncher() {
        SkillManager::ActiveSkill(SkillID::rpg);
        engine::Camera* camera = engine::Camera::main();
        auto screen = [&](float x, float y) { return camera->WorldToScreenPoint({x, y, 0}); };
        engine::Vec3 from = screen(-203, -26.2f), to = screen(-190, -12);
        engine::Input& input = engine.input();
        input.InjectPointerDown(from.x, from.y);
        Frames(1);
        for (int f = 1; f <= 18; ++f) {
            engine::Vec3 at = engine::Vec3::Lerp(from, to, f / 18.0f);
            input.InjectPointerMove(at.x, at.y);
            Frames(1);
        }
        input.InjectPointerUp(to.x, to.y);
        Frames(1);
    }
    engine::Engine engine;
    bool ok = false;
};

double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

// The idle map's median frame, measured once per process.
double IdleMedianMs() {
    static double median = [] {
        PlayScene scene;
        std::vector<double> times;
        scene.Frames(kFrames, &times);
        return Percentile(times, 0.5);
    }();
    return median;
}

void Run(benchmark::State& state, bool rpg) {
    double idle = IdleMedianMs();
    std::vector<double> times;
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<PlayScene>();
        if (!scene->ok) return state.SkipWithError("no play scene");
        if (rpg) scene->AimLauncher();
        times.clear();
        state.ResumeTiming();
        scene->Frames(kFrames, &times);
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
    double median = Percentile(times, 0.5), p99 = Percentile(times, 0.99);
    state.counters["median_ms"] = median;
    state.counters["p99_ms"] = p99;
    state.counters["idle_median_ms"] = idle;
    state.counters["median_ratio"] = median / idle;
    state.counters["p99_ratio"] = p99 / idle;
}

void Idle(benchmark::State& state) {
    Run(state, false);
}
void Rpg(benchmark::State& state) {
    Run(state, true);
}

void Register(const char* name, void (*fn)(benchmark::State&)) {
    benchmark::RegisterBenchmark(name, fn)->Iterations(1)->Repetitions(3)->UseRealTime()->Unit(
        benchmark::kMillisecond);
}

const bool registered = [] {
    Register("rpg/idle_map_30s", Idle);
    Register("rpg/rpg_30s", Rpg);
    return true;
}();

}  // namespace

BENCH_RATIO("rpg_30s", "rpg/rpg_30s", "rpg/idle_map_30s", kFrames);
