#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

// A placed rocket launcher. It turns to follow the finger while being aimed, and once armed
// fires a rocket along its right axis at once and then every few seconds, until its pool is
// refreshed.
class RpgGun : public engine::Behaviour {
public:
    const char* TypeName() const override { return "RpgGun"; }
    void Read(const engine::Json&, engine::TemplateContext&) {}

    // Seconds between shots.
    static inline float attackCountDown = 3;

    float timeToNextAttack = 0;
    // False while being aimed; set on release.
    bool activeShooting = false;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;

    // Aims at the world origin, so an unaimed launcher points into the town.
    void LookAtCenter();
    void LookAtMousePosition();
    void ShootBullet();

    engine::GameObject* spawnBullet() const { return spawnBullet_.get(); }

private:
    void LookAt(float x, float y);

    engine::Ref<engine::GameObject> spawnBullet_;
    engine::Ref<engine::GameObject> stand_;
    engine::Ref<engine::ParticleSystem> Smoke;
};
