// The load path as a player meets it: the first load of every built-in map (sprite and
// template caches cold, as in a fresh process), a reload of the slowest one, the game's start
// to its first frame, a screenshot, and the peak memory of a run that draws while an RPG
// fires into the largest map. Every figure is a median of repetitions.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/ProjectSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprites.h"
#include "engine/resources/AssetRoot.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Scenes.h"
#include "engine/store/DataFolder.h"
#include "engine/ui/UiPainter.h"
#include "game/frame/GameConfig.h"
#include "game/frame/PoolManager.h"
#include "game/maps/MapManager.h"
#include "game/shell/GameManager.h"

// Handed to posix_spawn in RunGame so that the game inherits this process's environment; POSIX
// leaves the declaration to the program.
extern char** environ;

namespace {

#ifndef BORVALE_BENCH_ASSET_DIR
#define BORVALE_BENCH_ASSET_DIR "assets"
#endif
#ifndef BORVALE_BENCH_GAME
// Used when the build does not define the path. posix_spawn does not search PATH, so a bare name
// like this one is taken relative to the working directory.
#define BORVALE_BENCH_GAME "borvale"
#endif

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
// Map indices start at 0, so the last one is MAX_MAP_INDEX - 1, the same bound FirstLoadOfEveryMap
// loops up to.
constexpr int kLargestMap = MapManager::MAX_MAP_INDEX - 1;

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Takes a copy because sorting reorders it. An odd count gives the middle value (v[3] of 7), an
// even one the mean of the two middle values, and an empty list 0.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

// The process id keeps two benchmark processes out of each other's files. create_directories
// accepts a folder that already exists, so callers may ask for it as often as they like.
fs::path Scratch() {
    fs::path dir = fs::temp_directory_path() / ("borvale_load_bench_" + std::to_string(getpid()));
    fs::create_directories(dir);
    return dir;
}

// The play scene after its first frame, with every cache cold as in a new process.
struct ColdPlayScene {
    // The engine member is already built when this body runs. The caches are emptied before the
    // scene loads, so nothing an earlier ColdPlayScene in this process read can shorten the next
    // first load.
    ColdPlayScene() {
        engine::Sprites::Reset();
        engine::Resources::ClearCache();
        const char* dir = std::getenv("BORVALE_ASSETS");
        engine::AssetRoot::Set(dir ? dir : BORVALE_BENCH_ASSET_DIR);
        engine::DataFolder::Set((Scratch() / "data").string());
        if (auto settings = engine::Resources::Text("ProjectSettings"))
            engine::LoadProjectSettings(nlohmann::json::parse(*settings, nullptr, false));
        engine::Scenes::Install(engine);
        ok = engine.LoadSceneNow(GameConfig::playGameSceneName);
        engine.Frame(1 / 60.0f);
        // LoadMs uses the GameManager instance without checking it, so callers test ok before they
        // load a map.
        ok = ok && GameManager::instance();
    }
    // As the map chooser loads a map: built, pools refreshed, measured a frame later.
    double LoadMs(int map) {
        // Both frames below lie inside the timed span, so work that the load leaves for the next
        // update counts as loading. The caches are not touched here: the first call on a new scene
        // is the cold one, and later calls are reloads.
        Clock::time_point start = Clock::now();
        GameManager::instance()->LoadMap(map);
        PoolManager::instance()->RefreshPool();
        engine.Frame(1 / 60.0f);
        engine.Frame(1 / 60.0f);
        return MsSince(start);
    }
    engine::Engine engine;
    bool ok = false;
};

// Runs the game as a player starts it; the wall time and the peak resident memory.
struct Run {
    double ms = 0;
    double peakMiB = 0;
    bool ok = false;
};
// Takes the arguments by value, since it puts the program's path in front and needs writable
// strings for argv. If the spawn or the wait fails, the result keeps its zeros and ok stays false.
Run RunGame(std::vector<std::string> args) {
    args.insert(args.begin(), BORVALE_BENCH_GAME);
    std::vector<char*> argv;
    // These pointers lead into the strings of args, so args must not change between here and the
    // spawn. The null added after the loop ends the list, as argv requires.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    // Descriptors 1 and 2 are the child's standard output and error; sending them to /dev/null
    // keeps the game's messages out of the benchmark's own output.
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    Run run;
    Clock::time_point start = Clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        rusage usage{};
        // wait4 returns the resource usage of this one child, so neither the benchmark's own
        // memory nor an earlier run's enters the peak. The time runs until the child has exited,
        // shutdown included.
        if (wait4(pid, &status, 0, &usage) == pid) {
            run.ms = MsSince(start);
            // Linux gives ru_maxrss in KiB, so 524288 becomes 512 MiB.
            run.peakMiB = usage.ru_maxrss / 1024.0;
            // A game killed by a signal or leaving with a nonzero code still has its time and peak
            // filled in, so callers must look at ok first.
            run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        }
    }
    posix_spawn_file_actions_destroy(&quiet);
    return run;
}

std::vector<std::string> HeadlessArgs(const std::string& script) {
    const char* dir = std::getenv("BORVALE_ASSETS");
    return {"--headless", "--seed", "1", "--assets", dir ? dir : BORVALE_BENCH_ASSET_DIR,
            "--data-dir", (Scratch() / "data").string(), "--script", script};
}

std::string WriteScript(const std::string& name, const std::string& lines) {
    fs::path file = Scratch() / name;
    // The temporary stream is closed at the end of this statement, so the whole script is on disk
    // before the game is started with it.
    std::ofstream(file) << lines;
    return file.string();
}

void FirstLoadOfEveryMap(benchmark::State& state) {
    constexpr int kRepetitions = 3;
    double slowest = 0;
    int slowestMap = 0;
    for (auto _ : state) {
        for (int map = 0; map < MapManager::MAX_MAP_INDEX; ++map) {
            std::vector<double> times;
            for (int r = 0; r < kRepetitions; ++r) {
                // A new scene for each repetition makes every load a first one. Building it is
                // outside LoadMs and so outside the reported figure, though the benchmark's own
                // wall time includes it.
                ColdPlayScene scene;
                if (!scene.ok) return state.SkipWithError("no play scene");
                times.push_back(scene.LoadMs(map));
            }
            // Maps are compared by their medians, so one slow outlier among the three cannot pick
            // the winner. A tie keeps the lower index.
            if (double median = Median(times); median > slowest) {
                slowest = median;
                slowestMap = map;
            }
        }
    }
    state.counters["slowest_first_load_ms"] = slowest;
    state.counters["slowest_map"] = slowestMap;
}

void ReloadLargestMap(benchmark::State& state) {
    ColdPlayScene scene;
    if (!scene.ok) return state.SkipWithError("no play scene");
    // This cold load fills the caches, and the loop then loads the same map again in the same
    // scene, so only repeats enter the median.
    double first = scene.LoadMs(kLargestMap);
    std::vector<double> times;
    for (auto _ : state)
        for (int r = 0; r < 7; ++r) times.push_back(scene.LoadMs(kLargestMap));
    state.counters["first_load_ms"] = first;
    state.counters["reload_ms"] = Median(times);
}

void StartToFirstFrame(benchmark::State& state) {
    std::string oneFrame = WriteScript("one_frame.jsonl", "{\"frames\": 1}\n");
    std::vector<double> game, bare;
    for (auto _ : state)
        for (int r = 0; r < 7; ++r) {
            // The two kinds of run take turns, so a slow spell of the machine tends to touch both
            // medians.
            Run started = RunGame(HeadlessArgs(oneFrame));
            Run version = RunGame({"--version"});
            if (!started.ok || !version.ok) return state.SkipWithError("the game did not run");
            game.push_back(started.ms);
            bare.push_back(version.ms);
        }
    state.counters["start_to_first_frame_ms"] = Median(game);
    // The same executable printing its version: process start and libraries, no game.
    state.counters["bare_start_ms"] = Median(bare);
}

void Screenshot(benchmark::State& state) {
    ColdPlayScene scene;
    if (!scene.ok) return state.SkipWithError("no play scene");
    scene.LoadMs(kLargestMap);
    auto renderer = engine::Renderer::CreateOffscreen(1820, 1080);
    if (!renderer) return state.SkipWithError("no renderer");
    engine::UiPainter::AttachTo(*renderer);
    std::string path = (Scratch() / "shot.png").string();
    Clock::time_point start = Clock::now();
    // Timed apart from the loop so that its one-off work stays out of the median.
    if (!renderer->Capture(path)) return state.SkipWithError("capture failed");
    double first = MsSince(start);
    std::vector<double> times;
    for (auto _ : state)
        for (int r = 0; r < 7; ++r) {
            start = Clock::now();
            renderer->Capture(path);
            times.push_back(MsSince(start));
        }
    // The first capture also reads and uploads every atlas page the frame shows.
    state.counters["first_ms"] = first;
    state.counters["screenshot_ms"] = Median(times);
}

void PeakMemoryWithRenderer(benchmark::State& state) {
    // A frame drawn first, so that the renderer and the map's textures exist for the volley.
    std::string volley = WriteScript(
        "rpg_volley.jsonl",
        "{\"load_map\": " + std::to_string(kLargestMap) +
            "}\n{\"screenshot\": \"" + (Scratch() / "volley0.png").string() +
            "\"}\n{\"skill\": \"rpg\"}\n"
            "{\"drag\": [[-197, -26.2], [-184, -12]], \"seconds\": 0.3}\n{\"wait\": 20}\n"
            "{\"screenshot\": \"" + (Scratch() / "volley1.png").string() + "\"}\n");
    std::vector<double> peaks;
    for (auto _ : state)
        for (int r = 0; r < 3; ++r) {
            // Each repetition is a new process, so every peak starts from nothing.
            Run run = RunGame(HeadlessArgs(volley));
            if (!run.ok) return state.SkipWithError("the volley did not run");
            peaks.push_back(run.peakMiB);
        }
    state.counters["peak_MiB"] = Median(peaks);
}

// One iteration is enough because each function repeats its work inside the loop; the figures to
// read are the counters, not the benchmark's own time.
void Register(const char* name, void (*fn)(benchmark::State&)) {
    benchmark::RegisterBenchmark(name, fn)->Iterations(1)->UseRealTime()->Unit(
        benchmark::kMillisecond);
}

// Initialising this constant registers the benchmarks before main runs.
const bool registered = [] {
    Register("load/first_load_every_map", FirstLoadOfEveryMap);
    Register("load/reload_largest_map", ReloadLargestMap);
    Register("load/start_to_first_frame", StartToFirstFrame);
    Register("load/screenshot", Screenshot);
    Register("load/peak_memory_rpg_with_renderer", PeakMemoryWithRenderer);
    return true;
}();

}  // namespace
