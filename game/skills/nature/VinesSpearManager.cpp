/*
 * Keeps two lists fed by Cover and worked off by two endless routines that start on enable.
 * VinesSpearAuto takes an entry from vinesWailSpear and lets VineSpear cover what grows near it,
 * which adds new entries to both lists. DameBlockAttachVines walks dameByVines and damages one
 * block at a time. Loading a map empties both lists, so the routines must expect them to change
 * across any wait.
 */
#include "game/skills/nature/VinesSpearManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/frame/TagAndLayerHolder.h"
#include "game/shell/GameManager.h"
#include "game/world/BlockBase.h"
#include "game/world/DataNature.h"
#include "game/world/ICanGrowVines.h"

ENGINE_REGISTER_COMPONENT(VinesSpearManager, "VinesSpearManager")

using engine::Random;

namespace {

ICanGrowVines* GrowerOf(engine::Collider2D* collider) {
    return collider ? collider->gameObject()->GetComponent<ICanGrowVines>() : nullptr;
}

// ICanGrowVines is a plain interface here, so the engine object behind it is found by a cast and
// passed along with it.
engine::Ref<ICanGrowVines> RefTo(ICanGrowVines* object) {
    return {object, dynamic_cast<engine::Object*>(object)};
}

}  // namespace

void VinesSpearManager::InitOnAwakeFuction() {
    vineGrowOnLayer = engine::Layers::GetMask({TagAndLayerHolder::building1LayerMask,
                                               TagAndLayerHolder::building2LayerMask,
                                               TagAndLayerHolder::decorateLayerMask});
}

// The callback holds a ref instead of this, so a call after the manager is gone does nothing.
// Without a GameManager nothing is subscribed, and OnDestroy finds subscribedTo_ empty.
void VinesSpearManager::InitOnStartFuction() {
    GameManager* game = GameManager::instance();
    if (!game) return;
    subscribedTo_ = game;
    loadMapToken_ = game->onLoadMapEvent.Add([self = engine::Ref<VinesSpearManager>(this)] {
        if (VinesSpearManager* manager = self.get()) manager->ReSetDameByVinesList();
    });
}

void VinesSpearManager::OnDestroy() {
    if (GameManager* game = subscribedTo_.get()) game->onLoadMapEvent.Remove(loadMapToken_);
    subscribedTo_.reset();
}

void VinesSpearManager::OnEnable() {
    spreading_ = StartRoutine(VinesSpearAuto());
    crushing_ = StartRoutine(DameBlockAttachVines());
}

void VinesSpearManager::OnDisable() {
    // Deactivation has stopped both loops already.
    spreading_ = crushing_ = {};
    // Only the spreading front is dropped; dameByVines stays, so crushing goes on with the same
    // blocks after the next enable.
    vinesWailSpear.clear();
}

void VinesSpearManager::ReSetDameByVinesList() {
    dameByVines = {};
    vinesWailSpear = {};
}

// Objects that are not blocks, and steel that cannot be broken, may carry vines but are never
// listed for crushing.
void VinesSpearManager::AddToListDameByVines(ICanGrowVines* _block) {
    auto* block = dynamic_cast<BlockBase*>(_block);
    if (block && !block->IsCantBrokenSteel()) dameByVines.emplace_back(block);
}

// The test for vines already present is made by VineSpear before it calls this, not here.
void VinesSpearManager::Cover(ICanGrowVines* _object) {
    _object->ICreateVines();
    vinesWailSpear.push_back(RefTo(_object));
    AddToListDameByVines(_object);
}

void VinesSpearManager::VineSpear(engine::Vec2 _pos) {
    std::vector<engine::Collider2D*> near =
        engine::Physics2D::OverlapCircleAll(_pos, vinesSpearRadius, vineGrowOnLayer);
    // The cut comes before the filter, so neighbours already covered use up places and fewer than
    // ten may be added.
    if (near.size() > kMaxCoveredPerSpread) near.resize(kMaxCoveredPerSpread);
    for (engine::Collider2D* collider : near)
        if (ICanGrowVines* grower = GrowerOf(collider); grower && !grower->IIsHolderVines())
            Cover(grower);
}

engine::Routine VinesSpearManager::VinesSpearAuto() {
    for (;;) {
        if (vinesWailSpear.empty()) {
            co_await engine::WaitSeconds(0.5f);
            co_await engine::WaitSeconds(0.2f);
            continue;
        }
        // Mostly the newest, so the vines creep on rather than fill in behind.
        const int size = int(vinesWailSpear.size());
        // Three rolls in five take the newest entry, the rest any entry, the newest included. With
        // four entries the newest is picked with a chance of 0.6 + 0.4 / 4 = 0.7.
        const int chosen = Random::Range(0, 5) < 3 ? size - 1 : Random::Range(0, size);
        if (ICanGrowVines* grower = vinesWailSpear[chosen].get())
            if (engine::GameObject* vines = grower->IGetVinesTransform())
                VineSpear(vines->position().xy());
        // Cover appends at the end, so the chosen index still names the same entry even if the
        // vector has reallocated.
        vinesWailSpear.erase(vinesWailSpear.begin() + chosen);
        // Half of the rounds drop a further entry unspread, which thins the front. Its object
        // stays covered and listed for crushing.
        if (!vinesWailSpear.empty() && Random::Range(0, 2) == 0)
            vinesWailSpear.erase(vinesWailSpear.begin() +
                                 Random::Range(0, int(vinesWailSpear.size())));
        co_await engine::WaitSeconds(vinesSpearDelay * Random::Range(0.9f, 1.1f));
        co_await engine::WaitSeconds(0.2f);
    }
}

engine::Routine VinesSpearManager::DameBlockAttachVines() {
    int index = 0;
    for (;;) {
        // Every path through the loop waits at least here, so it cannot spin within a frame.
        co_await engine::NextFrame();
        if (dameByVines.empty()) {
            dameByVinesListEmptyInLastTime = true;
            co_await engine::WaitSeconds(kFirstCrushDelay);
        } else if (dameByVinesListEmptyInLastTime) {
            dameByVinesListEmptyInLastTime = false;
            co_await engine::WaitSeconds(kFirstCrushDelay);
        }
        ++index;
        // The size is read after the waits, as the list may have changed meanwhile. Past the end,
        // -1 makes the next increment land on 0.
        if (index >= int(dameByVines.size())) {
            index = -1;
        } else if (BlockBase* block = dameByVines[index].get();
                   block && block->gameObject()->activeInHierarchy()) {
            block->Damage(DataNature::vinesDame);
            if (block->isDead) {
                ++crushedByVines;
                dameByVines.erase(dameByVines.begin() + index);
            }
            // Five blocks get 1 s each; twenty would get 0.25 s and are held to 0.4 s, so their
            // pass takes about 8 s. The inner max avoids dividing by zero once the last block is
            // erased.
            const float perBlock = vinesDameDelay / float(std::max<size_t>(dameByVines.size(), 1));
            co_await engine::WaitSeconds(std::max(perBlock, kMinDamageGap));
        } else {
            // Blocks destroyed or switched off by something else leave the list without damage or
            // a crush count.
            dameByVines.erase(dameByVines.begin() + index);
        }
        co_await engine::NextFrame();
    }
}
