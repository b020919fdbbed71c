#include <cstdio>

#include "BenchRatios.h"
#include "PlaySceneBench.h"
#include "game/skills/SkillManager.h"
#include "game/ui/MenuPanelManager.h"

// A black hole's whole life (ten seconds of pulling and swallowing, then the burst) at the
// tall buildings at the left end of the largest built-in map, against the same time of the map left
// alone.
namespace {

constexpr int kFrames = 11 * 60;

void OpenBlackHole(bench::PlayScene& scene) {
    // Playing, as after the menu's play button: the menu would take the tap.
    if (MenuPanelManager* menu = MenuPanelManager::instance()) menu->HideMenu();
    SkillManager::ActiveSkill(SkillID::BlackHole);
    scene.Frames(1);
    scene.Tap(-150, -15);
    if (PoolManager::instance()->skillObjHolder()->childCount() == 0)
        std::fprintf(stderr, "the black hole did not open\n");
}

void Idle(benchmark::State& state) {
    bench::RunAgainstIdle(state, kFrames, nullptr);
}
void BlackHole(benchmark::State& state) {
    bench::RunAgainstIdle(state, kFrames, OpenBlackHole);
}

const bool registered = [] {
    bench::Register("blackhole/idle_map_11s", Idle);
    bench::Register("blackhole/black_hole_11s", BlackHole);
    return true;
}();

}  // namespace

BENCH_RATIO("black_hole_11s", "blackhole/black_hole_11s", "blackhole/idle_map_11s", kFrames);
