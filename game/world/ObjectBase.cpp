/*
 * Carries an object's health, the pushes on its body and its fire. Awake fills the health and
 * caches the child and component references, which may be null and are checked before use.
 * IStartBurn darkens the sprite, shows flames and enters the object with BurningObjectManager;
 * ITryFireSpear hands the fire on by calling IStartBurn on a neighbour. OnDisable takes a burn
 * back: the flames go to their pool, the tween ends and the manager forgets the object.
 */
#include "game/world/ObjectBase.h"

#include <string>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/FieldReader.h"
#include "engine/tween/Tweens.h"
#include "game/frame/EnumField.h"
#include "game/frame/HelperFuction.h"
#include "game/frame/PoolManager.h"
#include "game/frame/TagAndLayerHolder.h"
#include "game/shell/GameManager.h"
#include "game/ui/AudioManager.h"
#include "game/world/BurningObjectManager.h"
#include "game/world/DataBlock.h"

using engine::GameObject;
using engine::Vec2;

ENGINE_REGISTER_COMPONENT(ObjectBase, "ObjectBase")

namespace {
constexpr float kBurnBlackSeconds = 7.5f;
}

void ObjectBase::Read(const engine::Json& fields, engine::TemplateContext& ctx) {
    const engine::FieldReader r(fields, ctx);
    r.Read("ID", ID);
    r.Read("maxHealth", maxHealth);
    r.Read("canSpearFire", canSpearFire);
}

void ObjectBase::Awake() {
    health_ = maxHealth;
    // kAllLayers doubles as the "not set yet" mark, so the first object to wake looks the mask up
    // and later ones share it.
    if (spearFireLayer == engine::Layers::kAllLayers)
        spearFireLayer = TagAndLayerHolder::GetObjectBaseSpearFireLayers();
    const auto& fireFlags = DataBlock::blockCanSpearFire();
    if (auto it = fireFlags.find(ID); it != fireFlags.end()) canSpearFire = it->second;
    GetAllComponents();
    InitIndex();
}

void ObjectBase::GetAllComponents() {
    GameObject* self = gameObject();
    burnEffectPos_ = HelperFuction::FindFirstChildWithName(self, "burnEffectPos");
    rb2_ = self->GetComponent<engine::Rigidbody2D>();
    cl2_ = self->GetComponent<engine::Collider2D>();
    GameObject* sprite = HelperFuction::FindFirstChildWithName(self, "mainSprite");
    mainSprite_ = sprite ? sprite->GetComponent<engine::SpriteRenderer>() : nullptr;
}

void ObjectBase::InitIndex() {
    ++objectIndex;
}

void ObjectBase::OnEnable() {
    // Wipes off the darkening of an earlier burn, which OnDisable stops but does not reverse.
    if (auto* sprite = mainSprite()) sprite->SetColor(engine::Color::White());
    isDead = false;
}

void ObjectBase::OnDisable() {
    isSpeared = false;
    if (GameObject* flames = burnEffect()) {
        PoolManager* pools = PoolManager::instance();
        GameObject* holder = pools ? pools->effectHolder() : nullptr;
        // The flames hang under this object, so they are moved to the pool's holder first;
        // otherwise they would go down with it when it is being destroyed. A holder that is itself
        // queued for destruction is no refuge and is skipped.
        if (holder && !holder->destroyQueued()) flames->SetParent(holder);
        PoolManager::Despawn(flames);
        burnEffect_.reset();
    }
    if (isBurning) {
        isBurning = false;
        // Left running, the tween could go on darkening the sprite after OnEnable has turned it
        // white again.
        if (auto* sprite = mainSprite()) engine::Tweens::KillAll(sprite);
        if (auto* fire = BurningObjectManager::instance()) fire->RemoveObjectBurning(this);
    }
    StopAllRoutines();
}

// With 10 health, a hit of 30 gives -20, which is set to 0 before Dead runs, so Dead sees a health
// of 0. The next hit returns at the first test and does not kill again.
void ObjectBase::LoseHealth(float _dame) {
    if (health_ <= 0) return;
    health_ -= _dame;
    if (health_ <= 0) {
        health_ = 0;
        Dead();
    }
}

void ObjectBase::Damage(float _dame) {
    LoseHealth(_dame);
}

// Goes straight to LoseHealth and not through Damage, so a subclass can change its fire damage
// without touching other damage, and the reverse.
void ObjectBase::IDamageByFire(float _dame) {
    LoseHealth(_dame);
}

void ObjectBase::Dead() {
    isDead = true;
}

void ObjectBase::SetVelocityToDynamic() {
    if (auto* rb = rb2()) rb->SetBodyType(engine::BodyType::Dynamic);
}

void ObjectBase::IAddVelocityForce(Vec2 force) {
    if (auto* rb = rb2()) rb->AddForce(force);
}

void ObjectBase::ISetVelocity(Vec2 force) {
    if (auto* rb = rb2()) rb->SetVelocity(force);
}

void ObjectBase::ISetAngularForce(float force) {
    if (auto* rb = rb2()) rb->SetAngularVelocity(force);
}

void ObjectBase::IStartBurn() {
    // Keeps a burning object from being entered and tweened twice, and an inactive one out of the
    // manager, since it is OnDisable that takes objects out again.
    if (isBurning || !gameObject()->activeInHierarchy()) return;
    IBurnBlackSprite();
    isBurning = true;
    IStartBurnEffect();
    // Burning goes on with fire switched off; only the flames are hidden.
    if (auto* fire = BurningObjectManager::instance()) {
        fire->AddObjectBurning(this);
        fire->AddObjectSprearFire(this);
    }
    if (AudioManager* audio = AudioManager::instance()) audio->PlayFireSpearSound();
}

void ObjectBase::IBurnBlackSprite() {
    engine::SpriteRenderer* sprite = mainSprite();
    if (!sprite) return;
    // The sprite is the tween's target, which is how OnDisable finds the tween to kill it.
    engine::Tweens::To<engine::Color>(
        sprite, [sprite] { return sprite->color(); },
        [sprite](engine::Color c) { sprite->SetColor(c); }, GameManager::spriteBurnColor,
        kBurnBlackSeconds);
}

void ObjectBase::IStartBurnEffect() {
    if (!burnable() || !GameManager::fireIsOn()) return;
    // One set of flames serves the whole burn: a repeated call only shows and restarts it, until
    // OnDisable gives it back.
    if (!burnEffect_) {
        PoolManager* pools = PoolManager::instance();
        if (!pools) return;
        GameObject* flames = PoolManager::SpawnPool(
            pools->GetBuildingEffectPrefabs(PrefabsBuildingEffectName::FireBurnBuilding));
        if (!flames) return;
        flames->SetParent(burnEffectPos());
        // Pooled flames may bring a pose and scale from their last use, so both are reset once the
        // new parent is set.
        flames->SetLocalPose({}, {});
        flames->SetLocalScale({1, 1, 1});
        // Flames rise from the object's outline.
        if (auto* sprite = mainSprite())
            if (auto* ps = flames->GetComponent<engine::ParticleSystem>()) {
                ps->shape().type = engine::ParticleShapeType::Sprite;
                ps->shape().spriteRenderer = sprite;
            }
        burnEffect_ = flames;
    }
    GameObject* flames = burnEffect();
    flames->SetActive(true);
    if (auto* ps = flames->GetComponent<engine::ParticleSystem>()) ps->Play();
}

// Lights at most one neighbour a call, and a call that finds none costs nothing. Starting from 2
// ignitions, the first success returns 1; the second returns 0 and sets isSpeared, after which
// calls stop at the first test.
int ObjectBase::ITryFireSpear() {
    if (!canSpearFire || isSpeared) return 0;
    std::vector<engine::Collider2D*> blockBurn = engine::Physics2D::OverlapCircleAll(
        gameObject()->position().xy(), kFireSpreadRadius, spearFireLayer);
    for (engine::Collider2D* c : blockBurn) {
        GameObject* other = c->gameObject();
        if (!other->activeInHierarchy()) continue;
        auto* target = other->GetComponent<ObjectBase>();
        // The circle is centred on this object, so its own collider can be among the hits.
        if (!target || target == this || target->isBurning) continue;
        target->IStartBurn();
        if (--remainSpear <= 0) isSpeared = true;
        return remainSpear;
    }
    return remainSpear;
}
