#include <cstdio>

#include "BenchRatios.h"
#include "PlaySceneBench.h"
#include "game/skills/SkillManager.h"
#include "game/skills/nature/TornadoManager.h"
#include "game/ui/MenuPanelManager.h"

// A tornado called into the town at the left end of the largest built-in map and followed
// for twenty seconds (its run in from the edge of the view, its sway and its leaving), against
// the same time of the map left alone.
namespace {

constexpr int kFrames = 20 * 60;

void CallTornado(bench::PlayScene& scene) {
    // Playing, as after the menu's play button: the menu would take the tap.
    if (MenuPanelManager* menu = MenuPanelManager::instance()) menu->HideMenu();
    SkillManager::ActiveSkill(SkillID::Tornado);
    scene.Frames(1);
    scene.Tap(-160, -5);
    if (!TornadoManager::instance() || !TornadoManager::instance()->currentTornado())
        std::fprintf(stderr, "the tornado did not come\n");
}

void Idle(benchmark::State& state) {
    bench::RunAgainstIdle(state, kFrames, nullptr);
}
void Tornado(benchmark::State& state) {
    bench::RunAgainstIdle(state, kFrames, CallTornado);
}

const bool registered = [] {
    bench::Register("tornado/idle_map_20s", Idle);
    bench::Register("tornado/tornado_20s", Tornado);
    return true;
}();

}  // namespace

BENCH_RATIO("tornado_20s", "tornado/tornado_20s", "tornado/idle_map_20s", kFrames);
