#pragma once

#include "engine/core/Object.h"
#include "game/skills/BulletBase.h"
#include "game/world/ITeleportable.h"

// The jet's cannon shell: a fast tracer that passes through two or three objects, hurting
// each and pushing it across the line of fire, with dust where it hits.
class A10WarthogBullet : public BulletBase, public ITeleportable {
public:
    const char* TypeName() const override { return "A10WarthogBullet"; }

    // The push on each object hit, along the bullet's right axis.
    static constexpr float kHitPush = 150;
    // The tracer streak's width and its length range, in its picture's units.
    static constexpr float kStreakWidth = 0.07f;
    static constexpr engine::Vec2 kStreakLength{5, 6.5f};
    static constexpr float kTeleportReach = 10;

    int remainHit = 0;

    engine::GameObject* mainSprite() const { return mainSprite_.get(); }

    void InitData() override;
    void InitComponents() override;
    void SetStart(engine::Vec2 spawnPos, engine::Vec2 direction) override;
    void OnHit(engine::Collider2D& collider) override;
    void CreateHitEffect();
    void ITeleport(engine::Vec2 _pos) override;

private:
    engine::Ref<engine::GameObject> mainSprite_;
    engine::Ref<engine::GameObject> damePosition_;
};
