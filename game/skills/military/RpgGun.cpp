/*
 * Turns a launcher towards a world point and, once activeShooting is set from outside, fires a
 * rocket whenever the countdown has run out. ShootBullet runs on every Update, takes a rocket from
 * the pool, lines it up with the tube and lets RpgBullet push itself off. OnEnable disarms the gun
 * again.
 */
#include "game/skills/military/RpgGun.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "game/frame/HelperFuction.h"
#include "game/frame/PoolManager.h"
#include "game/shell/GameManager.h"
#include "game/skills/military/RpgBullet.h"
#include "game/ui/AudioManager.h"

ENGINE_REGISTER_COMPONENT(RpgGun, "RpgGun")

void RpgGun::Awake() {
    spawnBullet_ = HelperFuction::FindFirstChildWithName(gameObject(), "spawnBullet");
    stand_ = HelperFuction::FindFirstChildWithName(gameObject(), "stand");
    if (engine::GameObject* smoke = HelperFuction::FindFirstChildWithName(gameObject(), "Smoke"))
        Smoke = smoke->GetComponent<engine::ParticleSystem>();
}

void RpgGun::Start() {
    timeToNextAttack = 0;
    LookAtCenter();
}

void RpgGun::OnEnable() {
    // A reused gun may still be armed from its last use and would fire while being aimed.
    activeShooting = false;
    timeToNextAttack = 0;
    LookAtCenter();
}

void RpgGun::Update() {
    ShootBullet();
}

void RpgGun::LookAt(float x, float y) {
    engine::Vec3 p = gameObject()->position();
    // From (2, 1) towards (5, 4) both differences are 3, which gives 45 degrees.
    float angle = std::atan2(y - p.y, x - p.x) * engine::kRad2Deg;
    // Turned before the stand, because the stand is a child and is carried along until it is
    // levelled again.
    gameObject()->SetEulerAngles({0, 0, angle});
    // The tube turns; its tripod stays on its feet.
    if (stand_) stand_->SetEulerAngles({0, 0, 0});
}

void RpgGun::LookAtCenter() {
    LookAt(0, 0);
}

void RpgGun::LookAtMousePosition() {
    engine::Camera* camera = engine::Camera::main();
    // Without a camera the gun keeps its last angle.
    if (!camera) return;
    engine::Vec2 pointer = engine::Engine::Get().input().PointerPosition();
    engine::Vec3 world = camera->ScreenToWorldPoint({pointer.x, pointer.y, 0});
    LookAt(world.x, world.y);
}

void RpgGun::ShootBullet() {
    if (!activeShooting) return;
    // Starts at 0, so the first armed Update fires at once. Later, the frame that uses up the
    // countdown still returns, and the shot follows on the next one.
    if (timeToNextAttack > 0) {
        timeToNextAttack -= engine::Time::deltaTime;
        return;
    }
    // Restarted before the pool is asked, so a failed spawn also waits out the countdown.
    timeToNextAttack = attackCountDown;
    PoolManager* pools = PoolManager::instance();
    if (!pools) return;
    engine::GameObject* rocket =
        PoolManager::SpawnPool(pools->GetSkillPrefabs(PrefabsSkillName::RpgBullet));
    if (rocket) {
        engine::Vec3 muzzle = spawnBullet_ ? spawnBullet_->position() : gameObject()->position();
        // The rotation must be in place before SpawnBullet, which takes its impulse from the
        // rocket's right axis.
        rocket->SetPositionAndRotation({muzzle.x, muzzle.y, 0}, gameObject()->rotation());
        rocket->SetActive(true);
        rocket->SetParent(pools->skillObjHolder());
        if (auto* bullet = rocket->GetComponent<RpgBullet>()) bullet->SpawnBullet();
    }
    if (Smoke && GameManager::effectIsOn()) Smoke->Play();
    if (AudioManager* audio = AudioManager::instance()) audio->PlaySound(audioEnum::RPGShoot);
}
