/*
 * Times a full load of the last built-in map and, separately, the parsing of its JSON text, then
 * pairs the two as a ratio. Both benchmarks start from a PlayScene, which sets the asset folder
 * and project settings and builds by hand the few objects around a MapManager. Clearing the map
 * between loads is kept off the clock.
 */
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "BenchRatios.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/ProjectSettings.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/resources/AssetRoot.h"
#include "engine/resources/Resources.h"
#include "game/maps/MapManager.h"
#include "game/world/GroundLayer.h"

// The largest built-in map loaded as the game loads it (records parsed, blocks made from
// their templates under the switched-off container, welds wired, the container switched on),
// against parsing its JSON text alone. The text and the templates are already cached, as
// they are for every load after the first.
namespace {

#ifndef BORVALE_BENCH_ASSET_DIR
#define BORVALE_BENCH_ASSET_DIR "assets"
#endif

constexpr int kLargestMap = MapManager::MAX_MAP_INDEX - 1;

struct PlayScene {
    PlayScene() {
        const char* dir = std::getenv("BORVALE_ASSETS");
        engine::AssetRoot::Set(dir ? dir : BORVALE_BENCH_ASSET_DIR);
        if (auto settings = engine::Resources::Text("ProjectSettings"))
            engine::LoadProjectSettings(nlohmann::json::parse(*settings, nullptr, false));
        engine::GameObject* ground = engine::GameObject::Create("Ground");
        ground->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::BodyType::Static);
        ground->AddComponent<GroundLayer>();
        engine::GameObject* root = engine::GameObject::Create("MapManager");
        // The children are made before the MapManager component, so they already exist when it is
        // attached to their parent.
        for (const char* name : {"leftBorder", "topBorder", "rightBorder", "LoadFromFile"})
            engine::GameObject::Create(name, root);
        manager = root->AddComponent<MapManager>();
    }
    engine::Engine engine;
    MapManager* manager = nullptr;
};

void LoadLargestMap(benchmark::State& state) {
    PlayScene scene;
    for (auto _ : state) {
        scene.manager->LoadMapFromBuiltIn(kLargestMap);
        // Checking, clearing and the frame that follows happen with the clock stopped, so each
        // timed load starts from a cleared map.
        state.PauseTiming();
        if (scene.manager->LoadFromFile->childCount() == 0) state.SkipWithError("no map loaded");
        scene.manager->ClearOldMap();
        scene.engine.Frame(1 / 60.0f);
        state.ResumeTiming();
    }
}

void ParseLargestMap(benchmark::State& state) {
    PlayScene scene;
    auto text = engine::Resources::Text(MapManager::BuiltInMapPath(kLargestMap));
    if (!text) return state.SkipWithError("no map text");
    // The text is fetched once outside the loop, leaving only parsing to be timed. DoNotOptimize
    // keeps the compiler from dropping a result nobody reads.
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(*text));
}

void Register(const char* name, void (*fn)(benchmark::State&)) {
    // With the iteration count fixed, each of the 11 repetitions calls the function once, with its
    // own PlayScene and 5 timed passes.
    benchmark::RegisterBenchmark(name, fn)->Iterations(5)->Repetitions(11)->UseRealTime()->Unit(
        benchmark::kMillisecond);
}

const bool registered = [] {
    Register("map/parse_json", ParseLargestMap);
    Register("map/load_largest", LoadLargestMap);
    return true;
}();

}  // namespace

// These names must stay the same as the strings passed to Register above.
BENCH_RATIO("map_load", "map/load_largest", "map/parse_json");
