#include <benchmark/benchmark.h>

#include "BenchPlayScene.h"
#include "BenchRatios.h"
#include "game/skills/SkillManager.h"

// Thirty seconds of one RPG launcher firing into the largest built-in map, as the RPG
// scenario plays it, against thirty seconds of the same map left alone. Frame times are the
// game's own (update and physics, no drawing); the counters give their median and 99th
// percentile, and the ratio of each to the idle map's median frame.
namespace {

using bench::PlayScene;

constexpr int kFrames = 30 * 60;
constexpr const char* kDataFolder = "borvale_rpg_bench";

// A drag from left of the town towards it, in world units, 0.3 s long.
void AimLauncher(PlayScene& scene) {
    SkillManager::ActiveSkill(SkillID::rpg);
    engine::Vec3 from = scene.ScreenOf(-203, -26.2f), to = scene.ScreenOf(-190, -12);
    engine::Input& input = scene.engine.input();
    input.InjectPointerDown(from.x, from.y);
    scene.Frames(1);
    for (int f = 1; f <= 18; ++f) {
        engine::Vec3 at = engine::Vec3::Lerp(from, to, f / 18.0f);
        input.InjectPointerMove(at.x, at.y);
        scene.Frames(1);
    }
    input.InjectPointerUp(to.x, to.y);
    scene.Frames(1);
}

void Idle(benchmark::State& state) {
    bench::RunOnLargestMap(state, kDataFolder, kFrames, nullptr);
}
void Rpg(benchmark::State& state) {
    bench::RunOnLargestMap(state, kDataFolder, kFrames, AimLauncher);
}

const bool registered = [] {
    bench::RegisterOnce("rpg/idle_map_30s", Idle);
    bench::RegisterOnce("rpg/rpg_30s", Rpg);
    return true;
}();

}  // namespace

BENCH_RATIO("rpg_30s", "rpg/rpg_30s", "rpg/idle_map_30s", kFrames);
