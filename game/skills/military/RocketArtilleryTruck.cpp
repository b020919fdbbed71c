/*
 * Stages one truck's visit as a chain in which each step starts the next. SpawnTruck picks a side
 * and drives in, arrival starts LaunchRocket, and that routine aims, fires the salvo and calls
 * ComeBackSpawnPos, whose drive ends in HideTruck. The spawnPos chosen on the way in is also the
 * destination on the way out. OnDisable breaks the chain wherever it stands.
 */
#include "game/skills/military/RocketArtilleryTruck.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "game/frame/HelperFuction.h"
#include "game/frame/PoolManager.h"
#include "game/shell/GameManager.h"
#include "game/skills/military/RocketArtilleryMissile.h"
#include "game/ui/AudioManager.h"
#include "game/ui/CameraManager.h"
#include "game/world/GroundLayer.h"

ENGINE_REGISTER_COMPONENT(RocketArtilleryTruck, "RocketArtilleryTruck")

using engine::GameObject;
using engine::Vec2;

namespace {

constexpr float kArtilleryWheelTurnSeconds = 2.5f;
constexpr float kFadeSeconds = 1;
constexpr float kArtilleryDepartureDelay = 4;

// A share of `value` drawn from [-spread, spread] and scaled down by `divisor`.
float Jitter(float value, float divisor, float spread) {
    // For example, Jitter(20, 10, 0.4f) lies between -0.8 and 0.8, or 4 percent of the value
    // either way. A value of 0 gets no spread.
    return value / divisor * engine::Random::Range(-spread, spread);
}

}  // namespace

void RocketArtilleryTruck::GetAllComponents() {
    VehicleBase::GetAllComponents();
    GameObject* self = gameObject();
    rocketSpawn_ = HelperFuction::FindFirstChildWithName(self, "rocketSpawn");
    towerAxis_ = HelperFuction::FindFirstChildWithName(self, "towerAxis");
    if (GameObject* flash = HelperFuction::FindFirstChildWithName(self, "spawnEffect"))
        spawnEffect = flash->GetComponent<engine::ParticleSystem>();
    parts_.Collect(self, "WheelParent");
}

bool RocketArtilleryTruck::facingRight() const {
    // SpawnTruck stores the facing in the sign of the x scale, and LaunchRocket reads it back from
    // here.
    return gameObject()->localScale().x >= 0;
}

void RocketArtilleryTruck::SpawnTruck(Vec2 attackPos) {
    gameObject()->SetActive(true);
    // LaunchRocket does not lower the tube after firing, so a reused truck could otherwise drive
    // in with its last aim.
    if (towerAxis_) towerAxis_->SetLocalEulerAngles({0, 0, 0});
    float groundY = GroundLayer::GetGroundYPos();
    CameraManager* camera = CameraManager::instance();
    float cameraX = camera && camera->cameraT() ? camera->cameraT()->position().x : 0;
    float stopX = 0;
    // A target right of the camera brings the truck in from the left; one to the left, or exactly
    // level with the camera, brings it in from the right.
    if (attackPos.x > cameraX) {
        float left = camera ? camera->GetLeftPosButOriginalSize().x : -30;
        spawnPos = {left - kSpawnOutside, groundY};
        // With the edge at -30 the truck starts at -40 and stops between -30 and -24. The random
        // share keeps successive trucks from stopping on the same spot.
        stopX = left + kStopInside + engine::Random::Range(-3.0f, 3.0f);
        gameObject()->SetLocalScale({1, 1, 1});
    } else {
        float right = camera ? camera->GetRightPosButOriginalSize().x : 30;
        spawnPos = {right + kSpawnOutside, groundY};
        stopX = right - kStopInside + engine::Random::Range(-3.0f, 3.0f);
        gameObject()->SetLocalScale({-1, 1, 1});
    }
    ShowTruck();
    StartMoveAnimation(true);
    if (AudioManager* audio = AudioManager::instance()) audio->PlaySound(audioEnum::TankMove);
    gameObject()->SetPosition({spawnPos.x, spawnPos.y, 0});
    VehicleParts::DriveTo(gameObject(), stopX, moveSpeed, 0,
                          [self = engine::Ref<RocketArtilleryTruck>(this), attackPos] {
                              // The truck may be gone by the time the drive ends, so the reference
                              // is checked before use.
                              if (!self) return;
                              self->StartRoutine(self->LaunchRocket(attackPos));
                              self->StopMoveAnimation();
                          });
}

// Fixes the flight time as straight-line distance over throwSpeed, then solves each axis for it;
// the t * g / 2 term makes up for the fall. For a target 30 right and 40 up, the distance is 50
// and t is 2.5, so with g at 10 the result is 12 across and 16 + 12.5 = 28.5 up.
Vec2 RocketArtilleryTruck::ThrowProjectile(Vec2 targetPosition) const {
    engine::Vec3 from = rocketSpawn_ ? rocketSpawn_->position() : gameObject()->position();
    Vec2 d = targetPosition - Vec2{from.x, from.y};
    float t = d.Length() / throwSpeed;
    // A target right at the muzzle gives a time of 0, which must not reach the divisions below.
    if (t <= 0) return {};
    float g = std::abs(engine::Physics2D::gravity().y);
    return {d.x / t, d.y / t + t * g / 2};
}

engine::Routine RocketArtilleryTruck::LaunchRocket(Vec2 targetPosition) {
    Vec2 v = ThrowProjectile(targetPosition);
    // One offset shared by the whole salvo shifts the group off the target, and the loop below
    // scatters each rocket around it. With v.x at 12 the shift is at most 0.48.
    Vec2 salvo{v.x + Jitter(v.x, 10, 0.4f), v.y + Jitter(v.y, 10, 0.8f)};
    // The launcher turns in the truck's own frame, which is mirrored when it faces left.
    float angle = std::atan2(v.y, v.x) * engine::kRad2Deg;
    if (GameObject* launcher = towerAxis_.get()) {
        // In the mirrored frame, a shot up and to the left at 120 degrees becomes a local turn to
        // 60.
        engine::Tween turn = engine::Tweens::LocalRotateZ(
            launcher, facingRight() ? angle : 180 - angle, kAimSeconds);
        while (turn.IsActive()) co_await engine::NextFrame();
    }
    for (int i = 0; i < rocketSll; ++i) {
        if (spawnEffect && GameManager::effectIsOn()) spawnEffect->Play();
        FireRocket({salvo.x + Jitter(salvo.x, 7, 0.4f), salvo.y + Jitter(salvo.y, 7, 0.8f)});
        // This also waits after the last rocket, so six rockets take 1.5 seconds before the truck
        // turns to leaving.
        co_await engine::WaitSeconds(kRocketInterval);
    }
    ComeBackSpawnPos();
}

void RocketArtilleryTruck::FireRocket(Vec2 velocity) {
    PoolManager* pools = PoolManager::instance();
    GameObject* rocket =
        pools ? PoolManager::SpawnPool(pools->GetSkillPrefabs(PrefabsSkillName::ArtilleryRocket))
              : nullptr;
    if (!rocket) return;
    engine::Vec3 at = rocketSpawn_ ? rocketSpawn_->position() : gameObject()->position();
    float heading = std::atan2(velocity.y, velocity.x) * engine::kRad2Deg;
    // The rocket starts along its own jittered velocity, not along the tube's angle.
    rocket->SetPositionAndRotation({at.x, at.y, 0}, engine::Quat::Euler({0, 0, heading}));
    rocket->SetParent(pools->skillObjHolder());
    if (auto* missile = rocket->GetComponent<RocketArtilleryMissile>())
        missile->LaunchThis(velocity);
}

void RocketArtilleryTruck::ComeBackSpawnPos() {
    StartMoveAnimation(false);
    VehicleParts::DriveTo(gameObject(), spawnPos.x, moveSpeed, kArtilleryDepartureDelay,
                          [self = engine::Ref<RocketArtilleryTruck>(this)] {
                              if (!self) return;
                              self->StopMoveAnimation();
                              self->HideTruck();
                          });
}

void RocketArtilleryTruck::HideTruck() {
    parts_.FadeOutToPool(gameObject(), kFadeSeconds);
}

void RocketArtilleryTruck::ShowTruck() {
    // Starts from invisible, so the fade in does not depend on the opacity the last use left
    // behind.
    parts_.SetOpacity(0);
    parts_.Fade(1, kFadeSeconds, engine::Ease::InOutSine);
}

void RocketArtilleryTruck::StartMoveAnimation(bool _clockwise) {
    parts_.SpinWheels(kArtilleryWheelTurnSeconds, _clockwise);
}

void RocketArtilleryTruck::StopMoveAnimation() {
    parts_.StopWheels();
}

void RocketArtilleryTruck::OnDisable() {
    VehicleBase::OnDisable();
    StopAllRoutines();
    engine::Tweens::KillAll(gameObject());
    // The aiming turn was started on the launcher object, so it needs its own call besides the one
    // for the truck.
    if (towerAxis_) engine::Tweens::KillAll(towerAxis_.get());
    parts_.KillTweens();
}
