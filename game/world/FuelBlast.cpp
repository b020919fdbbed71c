/*
 * Holds the blast rule shared by gas bottles and petrol cans: how hard a fire tick hits them, what
 * the blast does to their neighbours and the fireball it shows. The functions keep no state of
 * their own. A neighbour that blows up from the damage can run its own blast before the first one
 * has worked through its list of hits.
 */
#include "game/world/FuelBlast.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/frame/PoolManager.h"
#include "game/shell/GameManager.h"
#include "game/world/ObjectBase.h"

using engine::GameObject;
using engine::Vec2;

namespace {
// One fire tick, as a share of full health.
constexpr float kMinFireShare = 0.9f;
constexpr float kMaxFireShare = 1.5f;
}  // namespace

float FuelFireDamage(float maxHealth) {
    // For 100 health a tick takes 90 to 150, so only a draw below 100 leaves a full bottle
    // standing.
    return maxHealth * engine::Random::Range(kMinFireShare, kMaxFireShare);
}

void FuelBlastPhysics(const ObjectBase* self, Vec2 pos, float radius, float force, int count,
                      Vec2 damage, int layers) {
    std::vector<engine::Collider2D*> hits =
        engine::Physics2D::OverlapCircleAll(pos, radius, layers);
    int affected = 0;
    for (engine::Collider2D* hit : hits) {
        if (affected >= count) return;
        GameObject* other = hit->gameObject();
        // Something a chained blast has already broken is no longer there to hit.
        if (!other->activeInHierarchy()) continue;
        auto* target = other->GetComponent<ObjectBase>();
        // A gas bottle runs its blast before it breaks up, so its own collider can be among the
        // hits.
        if (!target || target == self) continue;
        // Counted only here, so hits that are inactive, have no ObjectBase or are `self` take none
        // of the `count` places.
        ++affected;
        target->Damage(engine::Random::Range(damage.x, damage.y));
        target->IStartBurn();
        // The direction is normalised first, so the speed is `force` at any distance and does not
        // fade towards the rim.
        target->ISetVelocity((other->position().xy() - pos).Normalized() * force);
    }
}

void FuelBlastEffect(Vec2 pos) {
    if (!GameManager::effectIsOn()) return;
    PoolManager* pools = PoolManager::instance();
    if (!pools) return;
    GameObject* effect = PoolManager::SpawnPool(
        pools->GetBuildingEffectPrefabs(PrefabsBuildingEffectName::PetroDetructionEffect));
    if (!effect) return;
    effect->SetParent(pools->effectHolder());
    effect->SetPosition(engine::Vec3(pos, 0));
    // Switched on last, so that the effect starts already in place.
    effect->SetActive(true);
}
