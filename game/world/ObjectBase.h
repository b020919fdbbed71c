#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Object.h"
#include "engine/core/PerRun.h"
#include "engine/resources/ComponentRegistry.h"
#include "game/world/IBurnable.h"
#include "game/world/IHaveMass.h"
#include "game/world/NodeID.h"

namespace engine {
class Collider2D;
class ParticleSystem;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

// Anything in a map that can be hurt, pushed and set on fire: blocks, limbs, vehicle parts.
// A burning object takes its fire damage from the BurningObjectManager, which also asks it,
// now and then, to set a neighbour alight; it does so at most twice in its life.
class ObjectBase : public engine::Behaviour, public IBurnable, public IHaveMass {
public:
    static constexpr float kFireSpreadRadius = 3;
    static constexpr int kIgnitions = 2;

    const char* TypeName() const override { return "ObjectBase"; }
    // Fields: "ID" (kind name), "maxHealth", "canSpearFire".
    void Read(const engine::Json& fields, engine::TemplateContext& ctx);

    NodeID ID = NodeID::None;
    float maxHealth = 100;
    // Whether it passes fire on; the catalogue's flag for its kind wins over the template's.
    bool canSpearFire = false;
    bool isBurning = false;
    bool isSpeared = false;
    bool isDead = false;
    int remainSpear = kIgnitions;

    // How many non-block objects have counted themselves; later skill vehicles draw on top.
    static inline engine::PerRun<int> objectIndex{0};
    // Where burning objects look for neighbours; every layer until the first object is made.
    static inline engine::PerRun<int> spearFireLayer{engine::Layers::kAllLayers};

    // Never below 0.
    float health() const { return health_; }
    // Only objects with a "burnEffectPos" child show flames.
    bool burnable() const { return static_cast<bool>(burnEffectPos_); }
    engine::SpriteRenderer* mainSprite() const { return mainSprite_.get(); }
    engine::Rigidbody2D* rb2() const { return rb2_.get(); }
    engine::Collider2D* cl2() const { return cl2_.get(); }
    engine::GameObject* burnEffectPos() const { return burnEffectPos_.get(); }
    engine::GameObject* burnEffect() const { return burnEffect_.get(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    virtual void GetAllComponents();
    virtual void InitIndex();
    virtual void Damage(float _dame);
    virtual void Dead();
    virtual void SetVelocityToDynamic();
    void IAddVelocityForce(engine::Vec2 force) override;
    void ISetVelocity(engine::Vec2 force) override;
    void ISetAngularForce(float force) override;
    void IDamageByFire(float _dame) override;
    void IStartBurn() override;
    void IBurnBlackSprite() override;
    void IStartBurnEffect() final;
    int ITryFireSpear() final;

protected:
    // The rule of both Damage and IDamageByFire: a dead object takes none, and health that
    // reaches 0 stops there and kills.
    void LoseHealth(float _dame);

    float health_ = 0;

private:
    engine::Ref<engine::SpriteRenderer> mainSprite_;
    engine::Ref<engine::Rigidbody2D> rb2_;
    engine::Ref<engine::Collider2D> cl2_;
    engine::Ref<engine::GameObject> burnEffectPos_;
    engine::Ref<engine::GameObject> burnEffect_;
};
