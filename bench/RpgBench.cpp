#include "BenchRatios.h"
#include "PlaySceneBench.h"
#include "game/skills/SkillManager.h"

// Thirty seconds of one RPG launcher firing into the largest built-in map, as the RPG
// scenario plays it, against thirty seconds of the same map left alone.
namespace {

constexpr int kFrames = 30 * 60;

// A drag from left of the town towards it, in world units, 0.3 s long.
void AimLauncher(bench::PlayScene& scene) {
    SkillManager::ActiveSkill(SkillID::rpg);
    engine::Vec3 from = scene.ScreenOf(-197, -26.2f), to = scene.ScreenOf(-184, -12);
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
    bench::RunAgainstIdle(state, kFrames, nullptr);
}
void Rpg(benchmark::State& state) {
    bench::RunAgainstIdle(state, kFrames, AimLauncher);
}

const bool registered = [] {
    bench::Register("rpg/idle_map_30s", Idle);
    bench::Register("rpg/rpg_30s", Rpg);
    return true;
}();

}  // namespace

BENCH_RATIO("rpg_30s", "rpg/rpg_30s", "rpg/idle_map_30s", kFrames);
