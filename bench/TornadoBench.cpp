#include <benchmark/benchmark.h>

#include "BenchPlayScene.h"
#include "BenchRatios.h"
#include "game/skills/SkillManager.h"

// A tornado called into the largest built-in map, followed for twenty seconds (its whole run
// from the left edge, its sway through the town and its leaving), against twenty seconds of
// the same map left alone. The counters give the median and 99th-percentile frame and the
// ratio of each to the idle map's median frame.
namespace {

using bench::PlayScene;

constexpr int kFrames = 20 * 60;
constexpr const char* kDataFolder = "borvale_tornado_bench";

// A tap in the upper right of the view, clear of the skill panel: the tornado's target x.
void CallTornado(PlayScene& scene) {
    SkillManager::ActiveSkill(SkillID::Tornado);
    engine::Input& input = scene.engine.input();
    input.InjectPointerDown(1300, 800);
    scene.Frames(1);
    input.InjectPointerUp(1300, 800);
    scene.Frames(1);
}

void Idle(benchmark::State& state) {
    bench::RunOnLargestMap(state, kDataFolder, kFrames, nullptr);
}
void Tornado(benchmark::State& state) {
    bench::RunOnLargestMap(state, kDataFolder, kFrames, CallTornado);
}

const bool registered = [] {
    bench::RegisterOnce("tornado/idle_map_20s", Idle);
    bench::RegisterOnce("tornado/tornado_20s", Tornado);
    return true;
}();

}  // namespace

BENCH_RATIO("tornado_20s", "tornado/tornado_20s", "tornado/idle_map_20s", kFrames);
