/*
 * Plants a vine nut where the pointer is released and covers the growable objects around it.
 * SetNutOfVines makes its checks first (camera and pools, spacing, a block to hold on to,
 * something nearby to cover) and only then takes a nut from the pool. The nut becomes a child of
 * its block, and a handler on the block's death event brings it back. nutOfVineExited remembers
 * the nuts for the spacing test and the count, including those now lying inactive in the pool.
 */
#include "game/skills/nature/NutOfVinesManager.h"

#include <algorithm>

#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "game/frame/PoolManager.h"
#include "game/frame/TagAndLayerHolder.h"
#include "game/skills/nature/NutOfVines.h"
#include "game/skills/nature/VinesSpearManager.h"
#include "game/world/BlockBase.h"
#include "game/world/ICanGrowVines.h"

ENGINE_REGISTER_COMPONENT(NutOfVinesManager, "NutOfVinesManager")

using engine::GameObject;
using engine::Vec2;

namespace {

constexpr float kMaxNutTilt = 10;

}  // namespace

void NutOfVinesManager::InitInAwake() {
    SkillManagerBase::InitInAwake();
    // The mask is static and starts at 0; both overlap queries in SetNutOfVines filter by it, so
    // it has to be filled before the first release.
    vineGrowOnLayer = engine::Layers::GetMask({TagAndLayerHolder::building1LayerMask,
                                               TagAndLayerHolder::building2LayerMask,
                                               TagAndLayerHolder::decorateLayerMask});
}

void NutOfVinesManager::ReleaseSkill() {
    SkillManagerBase::ReleaseSkill();
    SetNutOfVines();
}

void NutOfVinesManager::SetNutOfVines() {
    engine::Camera* camera = engine::Camera::main();
    PoolManager* pools = PoolManager::instance();
    if (!camera || !pools) return;
    Vec2 pointer = engine::Engine::Get().input().PointerPosition();
    Vec2 p = camera->ScreenToWorldPoint({pointer.x, pointer.y, 0}).xy();
    if (!CheckDistanceToOthersNut(p)) return;
    // A nut only takes on a block.
    engine::Collider2D* holding = engine::Physics2D::OverlapCircle(p, kNutHoldReach, vineGrowOnLayer);
    if (!holding) return;
    std::vector<engine::Collider2D*> around = engine::Physics2D::OverlapCircleAll(
        p, VinesSpearManager::vinesSpearRadius, vineGrowOnLayer);
    if (around.empty()) return;

    GameObject* nut = PoolManager::SpawnPool(pools->GetSkillPrefabs(PrefabsSkillName::NutOfVines));
    if (!nut) return;
    GameObject* block = holding->gameObject();
    // Parented to the block so that the nut moves with it. The position is set afterwards in world
    // space, which keeps the nut at the tapped point wherever the block stands.
    nut->SetParent(block);
    nut->SetPositionAndRotation(
        {p.x, p.y, 0}, engine::Quat::AngleZ(engine::Random::Range(-kMaxNutTilt, kMaxNutTilt)));
    nut->SetActive(true);
    if (auto* roots = nut->GetComponent<NutOfVines>()) roots->RootSpearAround(block);
    // The pool can hand out a nut that is already listed, and a second entry would make ActiveNuts
    // count it twice.
    if (std::find(nutOfVineExited.begin(), nutOfVineExited.end(), nut) == nutOfVineExited.end())
        nutOfVineExited.emplace_back(nut);
    ++nutsPlanted;

    // The nut goes back to its pool with its block, unless it has been planted elsewhere since.
    if (auto* holder = block->GetComponent<BlockBase>())
        holder->onDeadEvent_CallAndResetThisEvent.Add(
            [nutRef = engine::Ref<GameObject>(nut), blockRef = engine::Ref<GameObject>(block)] {
                GameObject* n = nutRef.get();
                PoolManager* pools = PoolManager::instance();
                // The parent tells whose nut it is now. A pooled nut may have been planted on
                // another block while this handler was still waiting, and the old block's death
                // must not take it away.
                if (!n || !pools || n->parent() != blockRef.get()) return;
                // Moved off the dying block before it is despawned, so the pooled nut is not left
                // as that block's child.
                n->SetParent(pools->skillObjHolder());
                PoolManager::Despawn(n);
            });

    VinesSpearManager* vines = VinesSpearManager::instance();
    // Without the vines manager the nut still stands, but nothing is covered.
    if (!vines) return;
    for (engine::Collider2D* collider : around)
        if (auto* grower = collider->gameObject()->GetComponent<ICanGrowVines>())
            vines->Cover(grower);
}

bool NutOfVinesManager::CheckDistanceToOthersNut(Vec2 _pos) {
    // Dead references go first, because the loop below uses each nut without a null test.
    std::erase_if(nutOfVineExited, [](const engine::Ref<GameObject>& nut) { return !nut; });
    for (const auto& ref : nutOfVineExited) {
        GameObject* nut = ref.get();
        // Nuts back in the pool are inactive and keep no ground reserved.
        if (!nut->activeInHierarchy()) continue;
        // The comparison is strict: a nut at (0, 0) refuses a tap at (1.5, 1), about 1.8 units
        // away, and allows one at (2, 0).
        if (Vec2::Distance(nut->position().xy(), _pos) < minSpaceBetweenNuts) return false;
    }
    return true;
}

int NutOfVinesManager::ActiveNuts() const {
    int n = 0;
    // This method is const and cannot prune the list, so dead references are tested for here.
    for (const auto& nut : nutOfVineExited) n += nut && nut->activeInHierarchy();
    return n;
}
