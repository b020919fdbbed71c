/*
 * Swallows what enters the core's trigger and later throws a few of those objects back.
 * OnTriggerEnter2D sorts the arrivals: pooled objects and bombs are despawned, the others switched
 * off, and some of their bodies listed in holdBackAfewItem. Explode, called by the hole at the end
 * of its life, empties that list.
 */
#include "game/skills/nature/BlackHoleSuck.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/frame/PoolManager.h"
#include "game/frame/PoolMember.h"
#include "game/frame/TagAndLayerHolder.h"
#include "game/shell/GameManager.h"
#include "game/skills/nature/SkillEffects.h"
#include "game/ui/AudioManager.h"

ENGINE_REGISTER_COMPONENT(BlackHoleSuck, "BlackHoleSuck")

using engine::GameObject;

namespace {

// The pooled copy `object` belongs to, itself or an ancestor; null for objects of the map.
GameObject* PooledRoot(GameObject* object) {
    // The search climbs from the object itself, since the collider that entered may sit on a child
    // while the pool knows only the root.
    for (GameObject* g = object; g; g = g->parent())
        if (g->GetComponent<PoolMember>()) return g;
    return nullptr;
}

}  // namespace

void BlackHoleSuck::OnTriggerEnter2D(engine::Collider2D& other) {
    GameObject* swallowed = other.gameObject();
    CreateEatingEffect(swallowed->position().xy());
    ++swallowedCount;
    // A pooled object switched off outside its pool would never be handed out again, and one
    // thrown back after a refresh had parked it would be out twice.
    if (GameObject* pooled = PooledRoot(swallowed);
        pooled || swallowed->CompareTag(TagAndLayerHolder::bombTag)) {
        PoolManager::Despawn(pooled ? pooled : swallowed);
        return;
    }
    // The whole-number roll gives 0 to 6, and 0 or 1 keeps the object. One without a rigidbody is
    // switched off like the rest but cannot be kept, as there would be nothing to throw.
    if (engine::Random::Range(0, 7) <= 1)
        if (engine::Rigidbody2D* body = other.attachedRigidbody())
            holdBackAfewItem.emplace_back(body);
    swallowed->SetActive(false);
}

void BlackHoleSuck::Explode() {
    engine::Vec2 core = gameObject()->position().xy();
    for (const auto& kept : holdBackAfewItem) {
        engine::Rigidbody2D* body = kept.get();
        // A kept object may have been destroyed while the hole was open.
        if (!body) continue;
        GameObject* object = body->gameObject();
        // Each object reappears at a random point in a square reaching 5 units from the core on
        // each axis, and flies on outwards from there. The lowest speed is slightly negative, so a
        // few drift inwards instead.
        object->SetPosition({core.x + engine::Random::Range(-kThrowBackSpread, kThrowBackSpread),
                             core.y + engine::Random::Range(-kThrowBackSpread, kThrowBackSpread),
                             0});
        object->SetActive(true);
        engine::Vec2 away = (object->position().xy() - core).Normalized();
        body->SetVelocity(away * engine::Random::Range(kThrowBackMinSpeed, kThrowBackMaxSpeed));
        body->SetAngularVelocity(static_cast<float>(engine::Random::Range(-150, 150)));
        ++thrownBackCount;
    }
    // The list must be empty before the hole is reused, or its next burst would throw the same
    // objects again.
    holdBackAfewItem.clear();
    SkillEffects::Play(audioEnum::MediumExplosion);
}

void BlackHoleSuck::CreateEatingEffect(engine::Vec2 _pos) {
    float now = engine::Time::time;
    PoolManager* pools = PoolManager::instance();
    if (!pools || !GameManager::effectIsOn() ||
        now < lastTimeCreateEatingEffect + kEatingEffectInterval)
        return;
    lastTimeCreateEatingEffect = now;
    GameObject* effect =
        SkillEffects::Place(pools->GetSkillPrefabs(PrefabsSkillName::BlackHoleSuck), _pos);
    if (!effect) return;
    engine::Vec2 from = gameObject()->position().xy();
    // The effect is turned to point from the core to the swallowed object; one directly left of
    // the core gives 180 degrees.
    float angle = std::atan2(_pos.y - from.y, _pos.x - from.x) * engine::kRad2Deg;
    effect->SetEulerAngles({0, 0, angle});
}
