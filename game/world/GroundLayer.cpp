/*
 * Runs the earthquake over the blocks standing near the ground. GetBuildingsNearGround fills the
 * list the quake draws on, so it has to run first or the quake moves nothing. StartEarthquake
 * shakes the camera and starts the routine, which shakes, then loosens, then damages the blocks
 * over many frames. Blocks can vanish between those frames, so the routine fetches each one anew
 * and checks it for null. A map load or the destruction of this object stops the quake.
 */
#include "game/world/GroundLayer.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/routine/RoutineScheduler.h"
#include "game/frame/HelperFuction.h"
#include "game/frame/TagAndLayerHolder.h"
#include "game/shell/GameManager.h"
#include "game/ui/CameraManager.h"
#include "game/world/BlockBase.h"

using engine::NextFrame;
using engine::Random;
using engine::WaitSeconds;

ENGINE_REGISTER_COMPONENT(GroundLayer, "GroundLayer")

engine::Rigidbody2D* GroundLayer::groundBody() const {
    return gameObject()->GetComponent<engine::Rigidbody2D>();
}

void GroundLayer::InitOnStartFuction() {
    // A map load stops the quake before the new map is built.
    if (GameManager* game = GameManager::instance()) {
        // Remembered so that OnDestroy unsubscribes from this same manager, or skips that when it
        // is already gone.
        subscribedTo_ = game;
        loadMapToken_ = game->onLoadMapEvent.Add([] {
            if (GroundLayer* ground = instance()) ground->StopCurrenEarthquake();
        });
    }
}

void GroundLayer::OnDestroy() {
    StopCurrenEarthquake();
    if (GameManager* game = subscribedTo_.get()) game->onLoadMapEvent.Remove(loadMapToken_);
}

// Replaces the list with the blocks whose colliders touch a band kNearGroundBand high, resting on
// the ground between the two x values.
void GroundLayer::GetBuildingsNearGround(float minBlocksX, float maxBlockX) {
    buildingsNearGround.clear();
    float y = GetGroundYPos();
    for (engine::Collider2D* c :
         engine::Physics2D::OverlapAreaAll({minBlocksX, y}, {maxBlockX, y + kNearGroundBand},
                                           TagAndLayerHolder::GetBuildingBlockLayer()))
        if (auto* block = c->gameObject()->GetComponent<BlockBase>())
            buildingsNearGround.push_back(block);
}

void GroundLayer::StartEarthquake(float timeEarthquake) {
    if (CameraManager* camera = CameraManager::instance())
        camera->ShakeByEarthquake(timeEarthquake);
    // A call during a quake shakes the camera again but neither restarts nor lengthens the quake.
    if (!earthquakeRunning()) earthquake_ = StartRoutine(EarthquakeAuto(timeEarthquake));
}

void GroundLayer::StopCurrenEarthquake() {
    if (earthquake_) StopRoutine(earthquake_);
    earthquake_ = {};
}

bool GroundLayer::earthquakeRunning() const {
    // The handle stays set when the routine ends by itself, so the scheduler has to be asked as
    // well.
    return earthquake_ && engine::Engine::Get().routines().IsRunning(earthquake_);
}

BlockBase* GroundLayer::RandomBlockNearGround() const {
    if (buildingsNearGround.empty()) return nullptr;
    // The index relies on the integer Range leaving out its upper bound.
    return buildingsNearGround[size_t(Random::Range(0, int(buildingsNearGround.size())))].get();
}

void GroundLayer::Throw(BlockBase& block, int spin) {
    float f = earthquakeForceOnEachBlock;
    block.ISetVelocity({Random::Range(-f, f), Random::Range(-f, f)});
    block.ISetAngularForce(float(Random::Range(-spin, spin)));
}

engine::Routine GroundLayer::EarthquakeAuto(float timeEarthquake) {
    // Shaking: after each short pause, a random few of the blocks jump.
    float remaining = timeEarthquake - kShakeStopsBeforeEnd;
    // A quake no longer than kShakeStopsBeforeEnd skips the shaking and goes straight to the
    // loosening.
    while (remaining > 0) {
        float pause = Random::Range(0.3f, 0.5f);
        co_await WaitSeconds(pause);
        // Only the drawn pauses are counted; the frames given up between throws come on top.
        remaining -= pause;
        int n = int(buildingsNearGround.size());
        int fewest = n / 7, most = n / 4;
        // For 28 blocks the bounds are 4 and 7; for 3 blocks both are 0 and nothing jumps. Each
        // pick is independent, so one block can jump twice in a burst.
        int k = fewest == most ? fewest : Random::Range(fewest, most);
        for (int i = 0; i < k; ++i) {
            if (BlockBase* block = RandomBlockNearGround()) {
                block->SetVelocityToDynamic();
                Throw(*block, 150);
            }
            // Gives up a frame after the first, fourth and seventh throw and so on, which spreads
            // a large burst out.
            if (i % 3 == 0) co_await NextFrame();
        }
    }
    // Loosening: about half the blocks come off their welds, one a frame.
    for (size_t i = 0; i < buildingsNearGround.size(); ++i) {
        if (!HelperFuction::TrueOrFasle()) continue;
        if (BlockBase* block = buildingsNearGround[i].get()) {
            block->SetVelocityToDynamic();
            block->BreakThisFixedJoint();
        }
        co_await NextFrame();
    }
    // Damage: every few blocks along the list are hurt and thrown.
    for (size_t i = 0; i < buildingsNearGround.size(); i += size_t(Random::Range(1, 4))) {
        if (i % 3 == 0) co_await NextFrame();
        // The index starts at 0 and moves on by a freshly drawn stride, so the first entry is
        // reached in each quake that gets this far and the later ones vary.
        if (BlockBase* block = buildingsNearGround[i].get()) {
            block->Damage(earthquakeDamage);
            block->SetVelocityToDynamic();
            Throw(*block, 200);
        }
    }
}
