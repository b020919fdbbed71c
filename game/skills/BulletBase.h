#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
}  // namespace engine

// A straight-flying gun bullet: launched with a small random spread, it hits by trigger
// contact and goes back to its pool on its first hit or when its life runs out.
class BulletBase : public engine::Behaviour {
public:
    static constexpr float kLifeTime = 2;
    static constexpr float kSpreadDegrees = 1.7f;

    const char* TypeName() const override { return "BulletBase"; }
    void Read(const engine::Json&, engine::TemplateContext&) {}

    float dame = 0;
    float speed = 0;
    bool isHit = false;
    float lifeTime = kLifeTime;

    engine::Rigidbody2D* rb2() const { return rb2_.get(); }

    void Awake() override;
    virtual void InitComponents();
    virtual void InitData();
    // `direction` is expected to be a unit vector; it is turned by the spread, not normalised.
    virtual void SetStart(engine::Vec2 spawnPos, engine::Vec2 direction);
    virtual void OnHit(engine::Collider2D& collider);
    virtual void DisableBullet();

    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& collider) override;

protected:
    engine::Ref<engine::Rigidbody2D> rb2_;
};
