/*
 * Handles whatever enters the head's trigger while isEating is set. Bombs are removed first, and
 * other world objects are damaged, counted and, at intervals, marked with dirt.
 */
#include "game/skills/nature/HeadOfWormEating.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "game/frame/PoolManager.h"
#include "game/frame/TagAndLayerHolder.h"
#include "game/shell/GameManager.h"
#include "game/skills/nature/SkillEffects.h"
#include "game/world/ObjectBase.h"

ENGINE_REGISTER_COMPONENT(HeadOfWormEating, "HeadOfWormEating")

void HeadOfWormEating::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!isEating) return;
    engine::GameObject* eaten = other.gameObject();
    if (eaten->CompareTag(TagAndLayerHolder::bombTag)) {
        PoolManager::Despawn(eaten);
        return;
    }
    auto* object = eaten->GetComponent<ObjectBase>();
    if (!object) return;
    object->Damage(biteDamage);
    ++bites;
    // Adds the full bite, whatever the object had left.
    damageDealt += biteDamage;
    float now = engine::Time::time;
    // The interval limits only the dirt; bites closer together still do their damage.
    if (!GameManager::effectIsOn() || now < lastTimeCreateDirtEffect + kDirtInterval) return;
    lastTimeCreateDirtEffect = now;
    SkillEffects::Dirt(eaten->position().xy());
}
