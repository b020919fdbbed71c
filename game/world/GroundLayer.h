#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "game/frame/BaseSingleton.h"
#include "game/frame/CallbackList.h"

namespace engine {
class Rigidbody2D;
}
class BlockBase;
class GameManager;

// The ground under the map: its height, its static body (which holds the blocks whose weld
// names no partner), the blocks standing near it, and the earthquake that shakes, loosens and
// finally damages those blocks.
class GroundLayer : public BaseSingleton<GroundLayer> {
public:
    const char* TypeName() const override { return "GroundLayer"; }

    // The ground's surface.
    static float GetGroundYPos() { return -27.48f; }
    // How high above the surface a block still counts as near the ground.
    static constexpr float kNearGroundBand = 15;
    // The last part of a quake that loosens and damages instead of shaking.
    static constexpr float kShakeStopsBeforeEnd = 1.3f;

    static inline float earthquakeDamage = 30;
    // Bound of the random velocity given to a shaken block, per axis.
    static inline float earthquakeForceOnEachBlock = 30;

    // Blocks found by the last GetBuildingsNearGround; a block with two colliders there is in
    // it twice. Blocks destroyed since read as empty and are passed over.
    std::vector<engine::Ref<BlockBase>> buildingsNearGround;

    engine::Rigidbody2D* groundBody() const;

    // Collects the blocks in the band above the ground between the map's smallest and largest
    // block x, as the map manager measured them.
    void GetBuildingsNearGround(float minBlocksX, float maxBlockX);
    // Shakes the camera, and starts a quake unless one is running.
    void StartEarthquake(float timeEarthquake);
    void StopCurrenEarthquake();
    bool earthquakeRunning() const;

    void OnDestroy() override;

protected:
    void InitOnStartFuction() override;

private:
    engine::Routine EarthquakeAuto(float timeEarthquake);
    // Any block of the list, repeats allowed; null when there is none or it was destroyed.
    BlockBase* RandomBlockNearGround() const;
    // A random velocity up to the quake's bound on each axis, and a spin of up to `spin`
    // degrees a second either way.
    static void Throw(BlockBase& block, int spin);

    engine::RoutineHandle earthquake_;
    engine::Ref<GameManager> subscribedTo_;
    CallbackList::Token loadMapToken_ = 0;
};
