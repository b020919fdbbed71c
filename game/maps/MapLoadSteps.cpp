/*
 * Connects the map-load hooks to the managers that do the work. A hook holds no manager, only a
 * lookup made when it runs, and it does nothing when that manager is absent. The steps share data
 * through MapManager: measuring fills the block extremes and placing the borders fills the border
 * positions. The ground and camera steps read these, so they must run after them.
 */
#include "game/maps/MapLoadSteps.h"

#include "game/frame/GameHooks.h"
#include "game/maps/MapManager.h"
#include "game/ui/CameraManager.h"
#include "game/ui/CameraMove.h"
#include "game/world/GroundLayer.h"

namespace {

// Wraps a step on a T as a hook without arguments. The step is captured by value, because the hook
// outlives this call.
template <class T, class F>
GameHooks::Step On(F step) {
    return [step] {
        if (T* t = T::instance()) step(*t);
    };
}

}  // namespace

void MapLoadSteps::Install() {
    GameHooks& hooks = GameHooks::Get();
    hooks.checkJsonMapsExited = On<MapManager>([](MapManager& m) { m.CheckJsonMapsExited(); });
    hooks.disableMapBorder = On<MapManager>([](MapManager& m) { m.DisableMapBorder(); });
    // Written out by hand, since a step made with On has no room for the map index.
    hooks.loadMapFromBuiltIn = [](int mapIndex) {
        if (MapManager* m = MapManager::instance()) m->LoadMapFromBuiltIn(mapIndex);
    };
    hooks.loadMapFromLocalLow = [](int slot) {
        if (MapManager* m = MapManager::instance()) m->LoadMapFromLocalLow(slot);
    };
    hooks.setMinMaxBlockPosInCurrenMap =
        On<MapManager>([](MapManager& m) { m.SetMinMaxBlockPosInCurrenMap(); });
    hooks.getBuildingsNearGround = On<GroundLayer>([](GroundLayer& g) {
        if (MapManager* m = MapManager::instance())
            g.GetBuildingsNearGround(m->minBlocksX, m->maxBlockX);
    });
    hooks.setMapBorderPosition = On<MapManager>([](MapManager& m) { m.SetMapBorderPosition(); });
    hooks.activeMapBorder = On<MapManager>([](MapManager& m) { m.ActiveMapBorder(); });
    // The border positions are static, so no MapManager is needed here; they are read when the
    // step runs, not when it is installed.
    hooks.setLimitCamera = On<CameraMove>([](CameraMove& c) {
        c.SetLimitCamera(MapManager::leftBorderPos, MapManager::rightBorderPos);
    });

    if (!hooks.saveOriginalCameraPos)
        hooks.saveOriginalCameraPos =
            On<CameraManager>([](CameraManager& c) { c.SaveOriginalCameraPos(); });
    if (!hooks.resetCamera)
        hooks.resetCamera = On<CameraManager>([](CameraManager& c) { c.ResetCamera(); });
    if (!hooks.setBlockCameraMove)
        hooks.setBlockCameraMove = [](bool blocked) {
            if (CameraMove* c = CameraMove::instance()) c->blockCameraMove = blocked;
        };
    if (!hooks.setCameraToLeftEdge)
        hooks.setCameraToLeftEdge = On<CameraMove>([](CameraMove& c) { c.SetCameraToLeftEdge(); });
}
