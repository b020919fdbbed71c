/*
 * Brings a tank in from one side of the view, aims its turret at the tapped point and fires at a
 * fixed interval until it is disabled. SpawnTank places it outside the view and drives it inwards,
 * and the arrival callback starts RotateCannon, whose routine turns the turret and then hands over
 * to the endless FireAuto. The side chosen in SpawnTank is kept as the sign of the x scale, which
 * both the aiming and the shot direction rely on. OnDisable ends the routines and tweens, since
 * the same tank is reused by its pool.
 */
#include "game/skills/military/Tank.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "game/frame/HelperFuction.h"
#include "game/frame/PoolManager.h"
#include "game/frame/TagAndLayerHolder.h"
#include "game/shell/GameManager.h"
#include "game/ui/AudioManager.h"
#include "game/ui/CameraManager.h"
#include "game/world/GroundLayer.h"
#include "game/world/ObjectBase.h"

ENGINE_REGISTER_COMPONENT(Tank, "Tank")

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

// How far outside the start-size view a tank appears, and how far in it stops.
constexpr float kSpawnOutside = 10;
constexpr float kStopInside = 3;
constexpr float kStopSpread = 3;
constexpr float kFadeInSeconds = 0.5f;
constexpr float kTankWheelTurnSeconds = 2.5f;
constexpr float kRecoilDistance = 0.5f;
constexpr float kRecoilSeconds = 0.18f;
constexpr float kHitSoundDelay = 0.03f;

}  // namespace

// Looks the parts up by child name. The turret, barrel, muzzle and flash may each be absent, so
// later code tests them before use.
void Tank::GetAllComponents() {
    VehicleBase::GetAllComponents();
    GameObject* self = gameObject();
    spawnPos_ = HelperFuction::FindFirstChildWithName(self, "spawnPos");
    towerAxis_ = HelperFuction::FindFirstChildWithName(self, "towerAxis");
    cannon_ = HelperFuction::FindFirstChildWithName(self, "cannon");
    if (GameObject* flash = HelperFuction::FindFirstChildWithName(self, "FireEffect"))
        FireEffect = flash->GetComponent<engine::ParticleSystem>();
    // The barrel's rest position is taken once here; each recoil aims at a point measured from it,
    // so the end of the kick stays the same from shot to shot.
    if (cannon_) canonOriginalPos = cannon_->localPosition().xy();
    shootLayer = TagAndLayerHolder::GetBulletHitLayer();
    parts_.Collect(self, "WheelParent");
}

// Facing is nothing but the sign of the x scale. SpawnTank sets it before the drive, and
// RotateCannon reads it on arrival.
bool Tank::facingRight() const {
    return gameObject()->localScale().x >= 0;
}

// Enters from the side of the camera the tap is on; a tap exactly at the camera's x counts as the
// right side. The turret is levelled first because a reused tank still has its last aim.
void Tank::SpawnTank(Vec2 attackPos) {
    if (towerAxis_) towerAxis_->SetLocalEulerAngles({0, 0, 0});
    float groundY = GroundLayer::GetGroundYPos();
    CameraManager* camera = CameraManager::instance();
    float cameraX = camera && camera->cameraT() ? camera->cameraT()->position().x : 0;
    Vec3 scale = gameObject()->localScale();
    float startX = 0;
    float stopX = 0;
    if (attackPos.x < cameraX) {
        // With the fallback edge of -30 the tank starts at -40 and stops between -30 and -24; the
        // random spread keeps tanks from piling up on one spot. The right side mirrors this: edge
        // 30, start 40, stop between 24 and 30.
        float left = camera ? camera->GetLeftPosButOriginalSize().x : -30;
        startX = left - kSpawnOutside;
        stopX = left + kStopInside + engine::Random::Range(-kStopSpread, kStopSpread);
        // A reused tank may still be mirrored from a call on the other side, so the scale is
        // changed only when its sign is wrong.
        if (scale.x < 0) gameObject()->SetLocalScale({-scale.x, scale.y, scale.z});
    } else {
        float right = camera ? camera->GetRightPosButOriginalSize().x : 30;
        startX = right + kSpawnOutside;
        stopX = right - kStopInside + engine::Random::Range(-kStopSpread, kStopSpread);
        if (scale.x > 0) gameObject()->SetLocalScale({-1, 1, 1});
    }
    ShowTank();
    StartMoveAnimation();
    RecentSpawnPos = {startX, groundY};
    gameObject()->SetPosition({startX, groundY, 0});
    // Aiming waits for the arrival, because the angle is worked out from where the muzzle then
    // stands. The callback holds a Ref rather than a bare pointer, so it does nothing if the tank
    // is gone by then.
    VehicleParts::DriveTo(gameObject(), stopX, moveSpeed, 0,
                          [self = engine::Ref<Tank>(this), attackPos] {
                              if (!self) return;
                              self->RotateCannon(attackPos);
                              self->StopMoveAnimation();
                          });
}

// Opacity drops to zero first because Fade starts from whatever opacity the pictures have, and a
// reused tank may already be fully visible.
void Tank::ShowTank() {
    parts_.SetOpacity(0);
    parts_.Fade(1, kFadeInSeconds, engine::Ease::InSine);
    if (AudioManager* audio = AudioManager::instance()) audio->PlaySound(audioEnum::TankMove);
}

void Tank::StartMoveAnimation() {
    parts_.SpinWheels(kTankWheelTurnSeconds, true);
}

void Tank::StopMoveAnimation() {
    parts_.StopWheels();
}

// The turret turns in the tank's own frame, so that a tank facing left, which is drawn
// mirrored, points its barrel at the target as drawn and fires where the barrel points.
void Tank::RotateCannon(Vec2 target) {
    Vec3 muzzle = spawnPos_ ? spawnPos_->position() : gameObject()->position();
    Vec2 toTarget = (target - muzzle.xy()).Normalized();
    // The angle is in world degrees, while the turret turns inside a tank that may be mirrored.
    // For a target up and to the left at 150, a left-facing tank turns its turret to 180 - 150 =
    // 30, which the mirroring draws as 150 again.
    float angle = std::atan2(toTarget.y, toTarget.x) * engine::kRad2Deg;
    StartRoutine(AimThenFire(facingRight() ? angle : 180 - angle));
}

// Waits frame by frame until the turn is over, then starts the firing loop. Without a turret the
// firing starts at once.
engine::Routine Tank::AimThenFire(float turretAngle) {
    if (GameObject* turret = towerAxis_.get()) {
        engine::Tween turn = engine::Tweens::LocalRotateZ(turret, turretAngle, kAimSeconds);
        while (turn.IsActive()) co_await engine::NextFrame();
    }
    StartRoutine(FireAuto());
}

// Fires first and waits afterwards, so the first shot comes as soon as the aim is done. The loop
// has no exit of its own; OnDisable stops it.
engine::Routine Tank::FireAuto() {
    while (true) {
        if (FireEffect && GameManager::effectIsOn()) FireEffect->Play();
        engine::Tweens::ShakePosition(gameObject(), {0.1f, 0, 0}, 0.08f, 17, 90, false, true)
            .SetEase(engine::Ease::InOutSine);
        // Two yoyo loops are one kick back and one return, 0.18 s each, so the barrel is home
        // after 0.36 s, well before the next shot at 2.75 s.
        if (GameObject* barrel = cannon_.get())
            engine::Tweens::LocalMoveX(barrel, canonOriginalPos.x - kRecoilDistance, kRecoilSeconds)
                .SetLoops(2, engine::LoopType::Yoyo)
                .SetEase(engine::Ease::InOutQuad);
        ShootRayCast();
        co_await engine::WaitSeconds(attackCountDown);
    }
}

// The shell's blast, drawn at its own size and depth.
void Tank::ShowHitEffect(Vec2 at) {
    PoolManager* pools = PoolManager::instance();
    if (!pools) return;
    GameObject* effect = PoolManager::SpawnPool(pools->GetExplodeEffect(effectName));
    if (!effect) return;
    effect->SetPosition({at.x, at.y, 0});
    effect->SetParent(pools->effectHolder());
    effect->SetActive(true);
}

// The turret's right axis is taken through its full transform, so the tank's mirroring is
// included: a local 30 on a left-facing tank gives a shot at 150. Normalizing removes the scale
// that the transform brings in. Without a turret the tank's own axis serves.
Vec2 Tank::ShotDirection() const {
    GameObject* turret = towerAxis_ ? towerAxis_.get() : gameObject();
    return turret->TransformVector({1, 0, 0}).xy().Normalized();
}

void Tank::ShootRayCast() {
    AudioManager* audio = AudioManager::instance();
    if (audio) audio->PlaySound(audioEnum::TankShoot);
    Vec3 muzzle = spawnPos_ ? spawnPos_->position() : gameObject()->position();
    hit = engine::Physics2D::Raycast(muzzle.xy(), ShotDirection(), maxRangeAttack, shootLayer);
    // A shot that meets nothing within range ends here, with its firing sound but no damage, blast
    // or explosion sound.
    if (!hit) return;
    Vec2 p = hit.point;
    // Pushes a target straight away from the point of impact, whatever direction the shell came
    // from.
    auto push = [p](ObjectBase& target) {
        Vec2 away = (target.gameObject()->position().xy() - p).Normalized();
        target.ISetVelocity(away * forceInBlock);
    };
    // The direct hit is dealt apart from the blast below. An object struck by the ray and also
    // found by the circle takes both: 20 plus a roll between 40 and 55, so 60 to 75 in all.
    if (auto* struck = hit.collider->gameObject()->GetComponent<ObjectBase>()) {
        struck->Damage(directionHitDame);
        push(*struck);
    }
    for (engine::Collider2D* near :
         engine::Physics2D::OverlapCircleAll(p, rangeDameAoe, shootLayer)) {
        auto* object = near->gameObject()->GetComponent<ObjectBase>();
        if (!object) continue;
        object->Damage(engine::Random::Range(aroundHitDame.x, aroundHitDame.y));
        push(*object);
    }
    if (GameManager::effectIsOn()) ShowHitEffect(p);
    if (audio) audio->PlaySound(audioEnum::MediumExplosion, kHitSoundDelay);
}

// Tweens are killed per target, so those on the barrel, turret, pictures and wheels need their own
// calls besides the tank's. Any left running would go on moving the parts of a parked or reused
// tank.
void Tank::OnDisable() {
    VehicleBase::OnDisable();
    StopAllRoutines();
    engine::Tweens::KillAll(gameObject());
    if (cannon_) engine::Tweens::KillAll(cannon_.get());
    if (towerAxis_) engine::Tweens::KillAll(towerAxis_.get());
    parts_.KillTweens();
}
