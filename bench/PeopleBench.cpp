#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "BenchRatios.h"
#include "app/GameSession.h"
#include "app/MapCommands.h"
#include "app/ScenarioRunner.h"
#include "app/ScenarioScript.h"
#include "engine/core/GameObject.h"
#include "engine/physics/ProjectSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayers.h"
#include "engine/resources/AssetRoot.h"
#include "engine/resources/Resources.h"
#include "game/maps/MapManager.h"
#include "game/people/HumanControl.h"
#include "tests/game/HumanCrowd.h"

// A second of play on the largest built-in map with its people walking, against the same map
// with nobody on it. The map's own crowd when its template exists, else one of ours on the
// ground. A frame is the game's update and its drawing (offscreen, at the reference size), as
// a player waits for it; the update alone is measured too, since people cost mostly there.
namespace {

#ifndef BORVALE_BENCH_ASSET_DIR
#define BORVALE_BENCH_ASSET_DIR "assets"
#endif

constexpr int kLargestMap = MapManager::MAX_MAP_INDEX - 1;
constexpr int kFramesPerSecond = 60;

struct LargestMap {
    explicit LargestMap(bool withPeople) {
        const char* dir = std::getenv("BORVALE_ASSETS");
        engine::AssetRoot::Set(dir ? dir : BORVALE_BENCH_ASSET_DIR);
        if (auto text = engine::Resources::Text("ProjectSettings")) {
            auto settings = nlohmann::json::parse(*text, nullptr, false);
            engine::LoadProjectSettings(settings);
            engine::SortingLayers::Read(settings.value("sortingLayers", nlohmann::json::array()));
        }
        RegisterMapCommands();
        session = std::make_unique<GameSession>(true);
        session->LoadFirstScene("BorvaleScene");
        runner = std::make_unique<ScenarioRunner>(session->engine());
        Run("{\"load_map\": " + std::to_string(kLargestMap) + "}\n{\"wait\": 1}");
        MapManager* maps = MapManager::instance();
        if (!maps) return;
        auto people = maps->LoadFromFile->GetComponentsInChildren<HumanControl>();
        if (!withPeople)
            for (HumanControl* h : people) engine::GameObject::Destroy(h->gameObject());
        else if (people.empty())
            human_test::SpawnGroundCrowd(maps->LoadFromFile.get(), maps->minBlocksX - 20,
                                         maps->maxBlockX + 20, 15, 4);
        // Walking by now, and the town asleep where nobody touches it.
        Run("{\"wait\": 5}");
        humans = int(maps->LoadFromFile->GetComponentsInChildren<HumanControl>().size());
    }
    void Run(const std::string& script) {
        std::string error;
        if (auto commands = ParseScenario(script, &error)) runner->Run(*commands);
    }

    std::unique_ptr<GameSession> session;
    std::unique_ptr<ScenarioRunner> runner;
    int humans = 0;
};

void PlayASecond(benchmark::State& state, bool withPeople, bool draw) {
    LargestMap map(withPeople);
    if (withPeople && map.humans == 0) return state.SkipWithError("nobody on the map");
    engine::Renderer* renderer = draw ? map.session->OffscreenRenderer() : nullptr;
    if (draw && !renderer) return state.SkipWithError("no renderer");
    for (auto _ : state)
        for (int i = 0; i < kFramesPerSecond; ++i) {
            map.session->engine().Frame(1.0f / 60);
            if (renderer) renderer->RenderFrame();
        }
    state.counters["humans"] = map.humans;
}

void Register(const char* name, bool withPeople, bool draw) {
    benchmark::RegisterBenchmark(name, PlayASecond, withPeople, draw)
        ->Iterations(3)
        ->Repetitions(5)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
}

const bool registered = [] {
    Register("people/frame_empty", false, true);
    Register("people/frame_crowd", true, true);
    Register("people/update_empty", false, false);
    Register("people/update_crowd", true, false);
    return true;
}();

}  // namespace

BENCH_RATIO("people frame", "people/frame_crowd", "people/frame_empty", kFramesPerSecond);
BENCH_RATIO("people update", "people/update_crowd", "people/update_empty", kFramesPerSecond);
