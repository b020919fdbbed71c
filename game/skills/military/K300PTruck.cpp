/*
 * Drives a launcher truck in, fires its missiles and drives it out again. SpawnTruck resets the
 * pooled truck, places it outside one edge and starts the drive; on arrival LaunchRocketProcess
 * raises the tube, moves the piston and calls LaunchMissile in a loop, and ComeBackSpawnPos
 * returns it to spawnPos, where HideTruck fades it into the pool. Drive callbacks link these
 * stages, and waits in the routine time the steps between them.
 */
#include "game/skills/military/K300PTruck.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "game/frame/HelperFuction.h"
#include "game/frame/PoolManager.h"
#include "game/shell/GameManager.h"
#include "game/skills/military/K300PBastionMissile.h"
#include "game/ui/AudioManager.h"
#include "game/ui/CameraManager.h"
#include "game/world/GroundLayer.h"

ENGINE_REGISTER_COMPONENT(K300PTruck, "K300PTruck")

using engine::GameObject;
using engine::Vec2;

namespace {

constexpr float kLauncherWheelTurnSeconds = 1.5f;
constexpr float kPauseBeforePiston = 0.5f;
constexpr float kPistonSeconds = 1;
constexpr float kPauseBeforeLeaving = 2;
constexpr float kLauncherDepartureDelay = 4;
constexpr float kFadeOutSeconds = 1;

void PlaySound(audioEnum clip) {
    if (AudioManager* audio = AudioManager::instance()) audio->PlaySound(clip);
}

}  // namespace

void K300PTruck::GetAllComponents() {
    VehicleBase::GetAllComponents();
    GameObject* self = gameObject();
    towerAxis_ = HelperFuction::FindFirstChildWithName(self, "towerAxis");
    towerPiston_ = HelperFuction::FindFirstChildWithName(self, "towerPiston");
    missilePos_ = HelperFuction::FindFirstChildWithName(self, "MissilePos");
    missileFake_ = HelperFuction::FindFirstChildWithName(self, "missileFake");
    if (GameObject* blast = HelperFuction::FindFirstChildWithName(self, "LaunchEffect"))
        LaunchEffect = blast->GetComponent<engine::ParticleSystem>();
    // This must hold the untouched position, because SpawnTruck restores the piston from it.
    if (towerPiston_) pistonRestPos_ = towerPiston_->localPosition();
    parts_.Collect(self, "wheelParent");
}

void K300PTruck::SpawnTruck(Vec2 attackPos) {
    gameObject()->SetActive(true);
    spawnPos = {};
    // A finished run leaves the tube at 90 degrees, the piston moved and the dummy missile hidden,
    // so a reused truck needs these put back.
    if (towerAxis_) towerAxis_->SetLocalEulerAngles({0, 0, 0});
    if (towerPiston_) towerPiston_->SetLocalPosition(pistonRestPos_);
    ShowFake(true);

    // It comes from the side away from the target, so that its missiles cross the view.
    CameraManager* camera = CameraManager::instance();
    float cameraX = camera && camera->cameraT() ? camera->cameraT()->position().x : 0;
    float groundY = GroundLayer::GetGroundYPos();
    // The distance varies by -5 to +10 percent and then by up to 3 units either way, so successive
    // trucks tend to stop at different places.
    float driveIn =
        engine::Random::Range(0.95f, 1.1f) * kDriveIn + engine::Random::Range(-3.0f, 3.0f);
    float stopX = 0;
    // A target exactly at the camera's x takes the right-hand side. Without a camera the centre is
    // 0 and the edges are -30 and 30.
    if (attackPos.x > cameraX) {
        float left = camera ? camera->GetLeftPosButOriginalSize().x : -30;
        spawnPos = {left - kSpawnOutside, groundY};
        stopX = left + driveIn;
        gameObject()->SetLocalScale({1, 1, 1});
    } else {
        float right = camera ? camera->GetRightPosButOriginalSize().x : 30;
        spawnPos = {right + kSpawnOutside, groundY};
        stopX = right - driveIn;
        gameObject()->SetLocalScale({-1, 1, 1});
    }
    gameObject()->SetPosition({spawnPos.x, spawnPos.y, 0});
    ShowTruck();
    StartMoveAnimation(true);
    PlaySound(audioEnum::TankMove);
    // The callback holds a Ref and tests it, because the truck may be gone by the time the drive
    // ends.
    VehicleParts::DriveTo(gameObject(), stopX, moveSpeed, 0,
                          [self = engine::Ref<K300PTruck>(this), attackPos] {
                              if (!self) return;
                              self->StartRoutine(self->LaunchRocketProcess(attackPos));
                              self->StopMoveAnimation();
                          });
}

engine::Routine K300PTruck::LaunchRocketProcess(Vec2 attackPos) {
    // The tween runs beside the routine, so the wait of the same length below is what holds the
    // next step back until the tube is up.
    if (towerAxis_)
        engine::Tweens::LocalRotateZ(towerAxis_.get(), 90, kTubeRaiseSeconds)
            .SetEase(engine::Ease::InSine);
    PlaySound(audioEnum::TankMove);
    co_await engine::WaitSeconds(kTubeRaiseSeconds);
    co_await engine::WaitSeconds(kPauseBeforePiston);
    if (towerPiston_)
        engine::Tweens::LocalMoveX(towerPiston_.get(), kPistonTravel, kPistonSeconds)
            .SetEase(engine::Ease::Linear);
    PlaySound(audioEnum::TankMove);
    // The dummy missile reappears halfway through the countdown and LaunchMissile hides it as the
    // real one leaves, which looks like a reload.
    for (int i = 0; i < missileInATurnCount; ++i) {
        co_await engine::WaitSeconds(missileCountdown / 2);
        ShowFake(true);
        co_await engine::WaitSeconds(missileCountdown / 2);
        LaunchMissile(attackPos);
    }
    ShowFake(false);
    co_await engine::WaitSeconds(kPauseBeforeLeaving);
    ComeBackSpawnPos();
}

void K300PTruck::LaunchMissile(Vec2 attackPos) {
    if (LaunchEffect && GameManager::effectIsOn()) LaunchEffect->Play();
    PoolManager* pools = PoolManager::instance();
    GameObject* missile =
        pools
            ? PoolManager::SpawnPool(pools->GetSkillPrefabs(PrefabsSkillName::K300PBastionMissile))
            : nullptr;
    if (missile) {
        missile->SetParent(pools->skillObjHolder());
        missile->SetActive(true);
        // The position must be set before Launch, which compares it with the target. The identity
        // rotation starts the missile upright even on a mirrored truck.
        engine::Vec3 at = missilePos_ ? missilePos_->position() : gameObject()->position();
        missile->SetPositionAndRotation({at.x, at.y, 0}, engine::Quat{});
        if (auto* flight = missile->GetComponent<K300PBastionMissile>()) flight->Launch(attackPos);
    }
    PlaySound(audioEnum::RPGShoot);
    ShowFake(false);
}

void K300PTruck::ShowFake(bool show) {
    if (missileFake_) missileFake_->SetActive(show);
}

void K300PTruck::ComeBackSpawnPos() {
    StartMoveAnimation(false);
    VehicleParts::DriveTo(gameObject(), spawnPos.x, moveSpeed, kLauncherDepartureDelay,
                          [self = engine::Ref<K300PTruck>(this)] {
                              if (!self) return;
                              self->StopMoveAnimation();
                              self->HideTruck();
                          });
}

void K300PTruck::HideTruck() {
    parts_.FadeOutToPool(gameObject(), kFadeOutSeconds);
}

void K300PTruck::ShowTruck() {
    // HideTruck fades the parts out, so a reused truck needs its opacity back.
    parts_.SetOpacity(1);
}

void K300PTruck::StartMoveAnimation(bool _clockwise) {
    parts_.SpinWheels(kLauncherWheelTurnSeconds, _clockwise);
}

void K300PTruck::StopMoveAnimation() {
    parts_.StopWheels();
}

void K300PTruck::OnDisable() {
    VehicleBase::OnDisable();
    StopAllRoutines();
    // Tweens are killed per object, so the tower parts need their own calls; a tween left running
    // could still move a truck already back in the pool.
    engine::Tweens::KillAll(gameObject());
    if (towerAxis_) engine::Tweens::KillAll(towerAxis_.get());
    if (towerPiston_) engine::Tweens::KillAll(towerPiston_.get());
    parts_.KillTweens();
}
