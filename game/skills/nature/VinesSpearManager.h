#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/PerRun.h"
#include "engine/routine/Routine.h"
#include "game/frame/BaseSingleton.h"
#include "game/frame/CallbackList.h"

class BlockBase;
class GameManager;
class ICanGrowVines;

// Runs every vine of the map: one loop spreads vines from covered blocks to their neighbours
// (the front grows by up to ten blocks a spread and is thinned at random, so it dies out by
// itself), the other crushes the covered blocks one after another, a full pass over them in
// about 5 s but never faster than 0.4 s a block.
class VinesSpearManager : public BaseSingleton<VinesSpearManager> {
public:
    static constexpr float vinesSpearRadius = 2.4f;
    static constexpr float vinesDameDelay = 5;
    static constexpr float vinesSpearDelay = 0.8f;
    static constexpr int kMaxCoveredPerSpread = 10;
    static constexpr float kMinDamageGap = 0.4f;
    // Crushing starts this long after vines first appear on a map without any.
    static constexpr float kFirstCrushDelay = 8;
    static inline int vineGrowOnLayer = 0;
    // Blocks the vines have crushed in this run, for the state dump.
    static inline engine::PerRun<int> crushedByVines{0};

    const char* TypeName() const override { return "VinesSpearManager"; }

    // Covered blocks still to be crushed; a block covered twice is listed twice.
    std::vector<engine::Ref<BlockBase>> dameByVines;
    // Covered objects whose vines have not spread yet.
    std::vector<engine::Ref<ICanGrowVines>> vinesWailSpear;
    bool dameByVinesListEmptyInLastTime = false;

    void VineSpear(engine::Vec2 _pos);
    void AddToListDameByVines(ICanGrowVines* _block);
    void ReSetDameByVinesList();
    // Covers the object with vines and puts it on both lists, unless it holds vines already.
    void Cover(ICanGrowVines* _object);

    engine::Routine VinesSpearAuto();
    engine::Routine DameBlockAttachVines();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    void InitOnAwakeFuction() override;
    void InitOnStartFuction() override;

private:
    engine::RoutineHandle spreading_;
    engine::RoutineHandle crushing_;
    engine::Ref<GameManager> subscribedTo_;
    CallbackList::Token loadMapToken_ = 0;
};
