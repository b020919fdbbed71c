#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/ProjectSettings.h"
#include "engine/render/Camera.h"
#include "engine/resources/AssetRoot.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Scenes.h"
#include "engine/store/DataFolder.h"
#include "game/frame/GameConfig.h"
#include "game/frame/PoolManager.h"
#include "game/maps/MapManager.h"
#include "game/shell/GameManager.h"

// The play scene on the largest built-in map, for benchmarks that play a skill on it and
// compare the game's frame times (update and physics, no drawing) with the idle map's.
namespace bench {

#ifndef BORVALE_BENCH_ASSET_DIR
#define BORVALE_BENCH_ASSET_DIR "assets"
#endif

inline constexpr int kLargestMap = MapManager::MAX_MAP_INDEX - 1;
inline constexpr float kFrame = 1 / 60.0f;

struct PlayScene {
    PlayScene() {
        const char* dir = std::getenv("BORVALE_ASSETS");
        engine::AssetRoot::Set(dir ? dir : BORVALE_BENCH_ASSET_DIR);
        engine::DataFolder::Set(
            (std::filesystem::temp_directory_path() / "borvale_bench_data").string());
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
    engine::Vec3 ScreenOf(float x, float y) const {
        return engine::Camera::main()->WorldToScreenPoint({x, y, 0});
    }
    // A press and release on the world point, as a tap.
    void Tap(float x, float y) {
        engine::Vec3 at = ScreenOf(x, y);
        engine.input().InjectPointerDown(at.x, at.y);
        Frames(1);
        engine.input().InjectPointerUp(at.x, at.y);
        Frames(1);
    }
    engine::Engine engine;
    bool ok = false;
};

inline double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

// The idle map's median frame over `frames`, measured once per process for each length.
inline double IdleMedianMs(int frames) {
    static std::map<int, double> medians;
    auto it = medians.find(frames);
    if (it != medians.end()) return it->second;
    PlayScene scene;
    std::vector<double> times;
    scene.Frames(frames, &times);
    return medians[frames] = Percentile(times, 0.5);
}

// Runs `frames` after `play` (nothing for the idle map) on a fresh scene each iteration, and
// reports the median and 99th-percentile frame and their ratios to the idle map's median.
inline void RunAgainstIdle(benchmark::State& state, int frames,
                           const std::function<void(PlayScene&)>& play) {
    double idle = IdleMedianMs(frames);
    std::vector<double> times;
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<PlayScene>();
        if (!scene->ok) return state.SkipWithError("no play scene");
        if (play) play(*scene);
        times.clear();
        state.ResumeTiming();
        scene->Frames(frames, &times);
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

inline void Register(const char* name, void (*fn)(benchmark::State&)) {
    benchmark::RegisterBenchmark(name, fn)->Iterations(1)->Repetitions(3)->UseRealTime()->Unit(
        benchmark::kMillisecond);
}

}  // namespace bench
