/*
 * Flies a pooled bullet from launch to first hit or timeout. SetStart clears what an earlier
 * flight left behind, turns the direction by the spread and sets the velocity once. Update only
 * counts down the life, and both endings meet in DisableBullet.
 */
#include "game/skills/BulletBase.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/frame/PoolManager.h"
#include "game/frame/TagAndLayerHolder.h"

ENGINE_REGISTER_COMPONENT(BulletBase, "BulletBase")

using engine::Vec2;

void BulletBase::Awake() {
    // InitData runs first, so an override of it cannot count on rb2_ yet.
    InitData();
    InitComponents();
}

void BulletBase::InitComponents() {
    rb2_ = gameObject()->GetComponent<engine::Rigidbody2D>();
}

void BulletBase::InitData() {}

void BulletBase::SetStart(Vec2 spawnPos, Vec2 direction) {
    lifeTime = kLifeTime;
    isHit = false;
    float spread = engine::Random::Range(-kSpreadDegrees, kSpreadDegrees) * engine::kDeg2Rad;
    float c = std::cos(spread), s = std::sin(spread);
    // Turning (1, 0) by a spread of 1.7 degrees gives about (0.9996, 0.0297); the angle below is
    // then 1.7 - 90 = -88.3, which points the up axis that way.
    Vec2 dir{direction.x * c - direction.y * s, direction.x * s + direction.y * c};
    // Bullets fly along their up axis.
    float upAngle = std::atan2(dir.y, dir.x) * engine::kRad2Deg - 90;
    gameObject()->SetPositionAndRotation({spawnPos, 0}, engine::Quat::AngleZ(upAngle));
    // The base class reads speed only here, so it has to be set before the launch.
    if (auto* rb = rb2()) rb->SetVelocity(dir * speed);
}

void BulletBase::OnHit(engine::Collider2D&) {
    // Set first, so that further contacts are ignored until the next SetStart.
    isHit = true;
    DisableBullet();
}

void BulletBase::DisableBullet() {
    PoolManager::Despawn(gameObject(), false);
}

void BulletBase::Update() {
    lifeTime -= engine::Time::deltaTime;
    if (lifeTime < 0) DisableBullet();
}

// A teleport gate is no target: it moves the bullet on instead.
void BulletBase::OnTriggerEnter2D(engine::Collider2D& collider) {
    if (!isHit && !collider.gameObject()->CompareTag(TagAndLayerHolder::teleportGate))
        OnHit(collider);
}
