#include <cstdio>

#include "BenchRatios.h"
#include "PlaySceneBench.h"
#include "game/skills/BombBase.h"
#include "game/skills/SkillManager.h"
#include "game/ui/MenuPanelManager.h"

// One atom bomb tapped at the middle of the largest built-in map: its fall, the blast, the
// crater and the town coming down into it, eight seconds in all, against the same time of the
// map left alone.
namespace {

constexpr int kFrames = 8 * 60;

void DropAtomBomb(bench::PlayScene& scene) {
    // Playing, as after the menu's play button: the menu would take the tap.
    if (MenuPanelManager* menu = MenuPanelManager::instance()) menu->HideMenu();
    SkillManager::ActiveSkill(SkillID::atomBomb);
    scene.Frames(1);
    MapManager* map = MapManager::instance();
    scene.Tap((map->minBlocksX + map->maxBlockX) / 2, 0);
    if (PoolManager::instance()->skillObjHolder()->childCount() == 0)
        std::fprintf(stderr, "no atom bomb fell\n");
}

void Idle(benchmark::State& state) {
    bench::RunAgainstIdle(state, kFrames, nullptr);
}
void AtomBomb(benchmark::State& state) {
    bench::RunAgainstIdle(state, kFrames, DropAtomBomb);
}

const bool registered = [] {
    bench::Register("atombomb/idle_map_8s", Idle);
    bench::Register("atombomb/atom_bomb_8s", AtomBomb);
    return true;
}();

}  // namespace

BENCH_RATIO("atom_bomb_8s", "atombomb/atom_bomb_8s", "atombomb/idle_map_8s", kFrames);
