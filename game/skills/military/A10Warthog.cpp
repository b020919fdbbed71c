/*
 * Flies a plane in from the edge of the view towards a target, firing on the way, then turns it
 * away and returns it to its pool once it is out of view. StartAttack sets the pose and starts the
 * attack_ tween, whose updates fire the gun and watch the height. Reaching pointB or coming too
 * low both lead to PullUp, which hands the plane to RunAwayAuto; there the rigidbody's velocity
 * moves it instead of a tween. pullingUp_ lets that hand-over happen once per attack.
 */
#include "game/skills/military/A10Warthog.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "game/frame/HelperFuction.h"
#include "game/frame/PoolManager.h"
#include "game/shell/GameManager.h"
#include "game/skills/SkillObjects.h"
#include "game/skills/military/A10WarthogBullet.h"
#include "game/ui/AudioManager.h"
#include "game/ui/CameraManager.h"
#include "game/world/GroundLayer.h"

ENGINE_REGISTER_COMPONENT(A10Warthog, "A10Warthog")

using engine::GameObject;
using engine::Vec2;

void A10Warthog::GetAllComponents() {
    VehicleBase::GetAllComponents();
    if (GameObject* muzzle = HelperFuction::FindFirstChildWithName(gameObject(), "A10Muzzle"))
        A10Muzzle = muzzle->GetComponent<engine::ParticleSystem>();
    bulletSpawn_ = HelperFuction::FindFirstChildWithName(gameObject(), "bulletSpawn");
}

// Kills the tweens so that their callbacks cannot fire the gun or pull up on a disabled plane, and
// clears pullingUp_ for the next use of this copy.
void A10Warthog::OnDisable() {
    VehicleBase::OnDisable();
    engine::Tweens::KillAll(gameObject());
    pullingUp_ = false;
}

void A10Warthog::StartAttack(Vec2 pointA, Vec2 pointB) {
    CameraManager* cameras = CameraManager::instance();
    if (!cameras) return;
    Vec2 spawnPos =
        GetSpawnPosAtEdgeOfScreen(pointA, pointB, cameras->GetLeftPosButOriginalSize(),
                                  cameras->GetTopPosButOriginalSize(),
                                  cameras->GetRightPosButOriginalSize());
    GameObject* self = gameObject();
    self->SetPosition({spawnPos, 0});
    bool flyingLeft = pointB.x < pointA.x;
    // Mirrored upside down when flying left, so the picture stays upright.
    self->SetLocalScale({1, flyingLeft ? -1.0f : 1.0f, 1});
    // Measured from the spawn point, so the rotation matches the tween's straight path. A target
    // due left gives 180 degrees, and the -1 scale on y above turns the picture upright again.
    Vec2 toB = pointB - spawnPos;
    self->SetEulerAngles({0, 0, std::atan2(toB.y, toB.x) * engine::kRad2Deg});
    runAwayAngle = flyingLeft ? 180 - kClimbDegrees : kClimbDegrees;
    // Set ahead of the present, so the first burst waits for the random delay plus one
    // M61VulcanDelay.
    lastTimeTriggerM61Vulcan =
        engine::Time::time + engine::Random::Range(kFirstBurstDelay.x, kFirstBurstDelay.y);
    pullingUp_ = false;
    attack_ = engine::Tweens::Move(self, {pointB, 0}, attackSpeed)
                  .SetSpeedBased()
                  .SetEase(engine::Ease::Linear)
                  .OnUpdate([this] {
                      TriggerM61Vulcan();
                      CheckFlyTooLow();
                  })
                  .OnComplete([this] { PullUp(); });
}

// Enters from the top when pointA is the higher point, otherwise from the side the plane comes
// from. pointA is a reference because jitter moves it: when an attempt yields no finite x, the
// next one works from a slightly different line. The shift also reaches the caller's pointA, even
// after an attempt that succeeds.
Vec2 A10Warthog::GetSpawnPosAtEdgeOfScreen(Vec2& pointA, Vec2 pointB, Vec2 left, Vec2 top,
                                           Vec2 right) {
    auto sideEntry = [&] {
        return HelperFuction::GetSpawnPosBaseXPos(pointA, pointB, pointA.x < pointB.x ? left.x : right.x);
    };
    auto jitter = [&] {
        pointA += {engine::Random::Range(-kPointJitter, kPointJitter),
                   engine::Random::Range(-kPointJitter, kPointJitter)};
    };
    Vec2 spawnPos;
    do {
        spawnPos = pointA.y > pointB.y ? HelperFuction::GetSpawnPosBaseYPos(pointA, pointB, top.y)
                                       : sideEntry();
        jitter();
    } while (!std::isfinite(spawnPos.x));
    // A top entry too far to the side is replaced by one at the side edge. With left.x at -10 and
    // a slack of 1, an x of -14 is replaced and -10.5 stands.
    if (spawnPos.x < left.x - kEdgeSlack || spawnPos.x > right.x + kEdgeSlack) {
        do {
            spawnPos = sideEntry();
            jitter();
        } while (!std::isfinite(spawnPos.x));
    }
    return spawnPos;
}

void A10Warthog::TriggerM61Vulcan() {
    float now = engine::Time::time;
    if (now < lastTimeTriggerM61Vulcan + M61VulcanDelay) return;
    lastTimeTriggerM61Vulcan = now;
    if (A10Muzzle && GameManager::effectIsOn()) A10Muzzle->Play();
    if (AudioManager* audio = AudioManager::instance()) audio->PlaySound(audioEnum::A10Fire, 0);
    // Every other trigger fires a bullet.
    realBullet = !realBullet;
    // The sound and effect above belong to every trigger, so with a delay of 0.05 seconds bullets
    // are at least 0.1 apart.
    if (!realBullet) return;
    GameObject* muzzle = bulletSpawn_ ? bulletSpawn_.get() : gameObject();
    GameObject* bullet = SkillObjects::Spawn(PrefabsSkillName::a10WarthogBullet, muzzle->position());
    if (auto* b = bullet ? bullet->GetComponent<A10WarthogBullet>() : nullptr)
        b->SetStart(muzzle->position().xy(), muzzle->right().xy());
}

void A10Warthog::CheckFlyTooLow() {
    if (pullingUp_ || gameObject()->position().y >= GroundLayer::GetGroundYPos() + kLowestFlight)
        return;
    // The tween has to stop first, since it would go on setting the position while the climb moves
    // the plane by velocity.
    attack_.Kill();
    PullUp();
}

void A10Warthog::PullUp() {
    if (pullingUp_) return;
    pullingUp_ = true;
    StartRoutine(RunAwayAuto());
}

bool A10Warthog::CheckPlaneOutOriginalCamera(Vec2 left, Vec2 top, Vec2 right) const {
    Vec2 p = gameObject()->position().xy();
    // The lower limit is the top one mirrored about y = 0: with top.y at 6 the plane is out below
    // -6. Only the sides allow kExitMargin more.
    return p.x < left.x - kExitMargin || p.x > right.x + kExitMargin || p.y > top.y ||
           p.y < -top.y;
}

void A10Warthog::DisableThis() {
    PoolManager::Despawn(gameObject());
}

engine::Routine A10Warthog::RunAwayAuto() {
    co_await engine::NextFrame();
    engine::Tweens::RotateZ(gameObject(), runAwayAngle, kTurnSeconds).SetEase(engine::Ease::InOutCubic);
    float speed = runAwaySpeedStart;
    CameraManager* cameras = CameraManager::instance();
    if (!cameras) co_return;
    Vec2 left = cameras->GetLeftPosButOriginalSize();
    Vec2 top = cameras->GetTopPosButOriginalSize();
    Vec2 right = cameras->GetRightPosButOriginalSize();
    while (true) {
        if (CheckPlaneOutOriginalCamera(left, top, right)) {
            DisableThis();
            co_return;
        }
        // Set again every frame because right() turns with the RotateZ tween, which bends the path
        // into the climb.
        if (engine::Rigidbody2D* rb = rb2()) rb->SetVelocity(gameObject()->right().xy() * speed);
        if (speed < kTopSpeed) speed += kSpeedGain * engine::Time::deltaTime;
        co_await engine::NextFrame();
    }
}
