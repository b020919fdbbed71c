/*
 * Flies a guided missile through a timed launch sequence. Launch picks the tipping side and starts
 * LaunchAuto, which throws the body up, climbs on Push, tips over and starts Steer, then adds
 * PushForEver and WatchArrival for the powered flight. Those routines run side by side on the same
 * body until a trigger contact, arrival or the end of the powered time calls ExplodeHere.
 */
#include "game/skills/military/K300PBastionMissile.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "game/frame/HelperFuction.h"
#include "game/frame/PoolManager.h"
#include "game/ui/AudioManager.h"
#include "game/ui/CameraManager.h"

ENGINE_REGISTER_COMPONENT(K300PBastionMissile, "K300PBastionMissile")

using engine::GameObject;
using engine::Vec2;

namespace {

constexpr float kThrowSpeed = 35;
constexpr float kClimbDrag = 0.5f;
constexpr float kClimbGravity = 2;
constexpr float kIgnitionForce = 3500;
constexpr float kClimbForce = 900;
// With the body's mass of 50 this climbs about 60 units before tipping over and cruises at
// about 50 units a second, which the steering can hold on the target.
constexpr float kMainEngineForce = 10000;
constexpr float kTipForce = 10;
constexpr float kCruiseGravity = 0.1f;
constexpr float kCruiseDrag = 5;
constexpr float kMaxSpin = 5;

// Gives null when the child or its particle system is absent; Play accepts that, so a template
// without an effect still flies.
engine::ParticleSystem* EffectOf(GameObject* self, const char* name) {
    GameObject* child = HelperFuction::FindFirstChildWithName(self, name);
    return child ? child->GetComponent<engine::ParticleSystem>() : nullptr;
}

void Play(engine::ParticleSystem* effect) {
    if (effect) effect->Play();
}

}  // namespace

void K300PBastionMissile::InitComponents() {
    BombBase::InitComponents();
    GameObject* self = gameObject();
    wings_ = HelperFuction::FindFirstChildWithName(self, "wings");
    lidPos_ = HelperFuction::FindFirstChildWithName(self, "lid");
    missileRb2_ = self->GetComponent<engine::Rigidbody2D>();
    cl2_ = self->GetComponent<engine::Collider2D>();
    launchEffect_ = EffectOf(self, "launchEffect");
    launchEffect2_ = EffectOf(self, "launchEffect2");
    // namedBalanceEffect1_ keeps the original first thruster, since the other two references may
    // be swapped at launch.
    balanceEffect1_ = namedBalanceEffect1_ = EffectOf(self, "balanceEffect1");
    balanceEffect2_ = EffectOf(self, "balanceEffect2");
}

// The missile must already stand at its launch point, because the side is judged from its current
// x; the thrusters must be sorted before LaunchAuto uses them.
void K300PBastionMissile::Launch(Vec2 attackPos) {
    moveToLeft = attackPos.x < gameObject()->position().x;
    ConvertBalanceEffectBaseMoveDirection();
    StartRoutine(LaunchAuto(attackPos));
}

// The thruster that tips the missile over is the one on the side away from the target.
void K300PBastionMissile::ConvertBalanceEffectBaseMoveDirection() {
    // The swap happens only when the order is wrong, which matters on reuse: after a launch to the
    // left the first is not the named one, and a launch to the right then finds false == false and
    // swaps back.
    bool firstIsNamedOne = balanceEffect1_ == namedBalanceEffect1_.get();
    if (moveToLeft == firstIsNamedOne) std::swap(balanceEffect1_, balanceEffect2_);
}

void K300PBastionMissile::PushUp(float force) {
    if (!missileRb2_) return;
    engine::Vec3 up = gameObject()->up();
    missileRb2_->AddForce(Vec2{up.x, up.y} * force);
}

// Pushes once a frame along the current up axis, so the thrust follows the nose as it turns.
engine::Routine K300PBastionMissile::Push(float force, float seconds) {
    float until = engine::Time::time + seconds;
    while (engine::Time::time < until) {
        PushUp(force);
        co_await engine::NextFrame();
    }
}

engine::Routine K300PBastionMissile::PushForEver(float force) {
    while (true) {
        PushUp(force);
        co_await engine::NextFrame();
    }
}

engine::Routine K300PBastionMissile::Steer(Vec2 attackPos) {
    while (true) {
        engine::Vec3 p = gameObject()->position();
        Vec2 to = attackPos - Vec2{p.x, p.y};
        // The nose is the up axis, while atan2 measures from the x axis, hence the 90: a target
        // straight to the right gives 0 - 90 = -90.
        float wanted = std::atan2(to.y, to.x) * engine::kRad2Deg - 90;
        float current = gameObject()->eulerAngles().z;
        float turn = engine::DeltaAngle(current, wanted);
        // At 60 frames a second the step is 90 / 60 = 1.5 degrees; DeltaAngle takes the shorter
        // way round, and the clamp keeps the turn from overshooting.
        float step = kSteerRate * engine::Time::deltaTime;
        gameObject()->SetEulerAngles({0, 0, current + std::clamp(turn, -step, step)});
        co_await engine::NextFrame();
    }
}

engine::Routine K300PBastionMissile::WatchArrival(Vec2 attackPos) {
    while (true) {
        engine::Vec3 p = gameObject()->position();
        if (Vec2::Distance({p.x, p.y}, attackPos) < kArrivalDistance) {
            ExplodeHere();
            co_return;
        }
        co_await engine::WaitSeconds(kArrivalCheckSeconds);
    }
}

// The tipping thruster burns sideways, away from the target, its jet tilted `tilt` degrees
// towards the tail.
void K300PBastionMissile::TurnThruster(float tilt) {
    engine::ParticleSystem* thruster = balanceEffect1_.get();
    if (!thruster) return;
    float away = 90 + tilt;
    thruster->gameObject()->SetLocalEulerAngles({0, 0, moveToLeft ? -away : away});
    thruster->Play();
}

// The stages before the main engine last about 5.6 seconds: 0.3 + 0.15 + 0.2 + 2.5 + 0.18 + 0.8 +
// 0.8 + 0.7.
engine::Routine K300PBastionMissile::LaunchAuto(Vec2 attackPos) {
    engine::Rigidbody2D* rb = missileRb2_.get();
    // Off until the main engine starts, so the missile can't go off against the truck or anything
    // else during the climb.
    if (cl2_) cl2_->SetEnabled(false);
    if (rb) {
        // A reused body may still carry the low gravity, high drag and motion of its last cruise,
        // so these are set again before the throw.
        rb->SetVelocity({});
        rb->SetAngularVelocity(0);
        rb->SetBodyType(engine::BodyType::Dynamic);
        rb->SetDrag(kClimbDrag);
        rb->SetGravityScale(kClimbGravity);
        rb->SetVelocity({0, kThrowSpeed});
    }
    if (wings_) wings_->SetActive(false);
    co_await engine::WaitSeconds(0.3f);

    if (wings_) wings_->SetActive(true);
    Play(launchEffect_.get());
    co_await Push(kIgnitionForce, 0.15f);
    Play(balanceEffect1_.get());
    Play(balanceEffect2_.get());
    co_await engine::WaitSeconds(0.2f);

    co_await Push(kClimbForce, 2.5f);
    co_await engine::WaitSeconds(0.18f);

    Play(balanceEffect1_.get());
    Play(balanceEffect2_.get());
    co_await engine::WaitSeconds(0.8f);

    // Tip over towards the target, and from now on steer onto it.
    engine::Vec3 right3 = gameObject()->right();
    Vec2 right{right3.x, right3.y};
    auto at = [](engine::ParticleSystem* effect, GameObject* fallback) {
        engine::Vec3 p = (effect ? effect->gameObject() : fallback)->position();
        return Vec2{p.x, p.y};
    };
    if (rb)
        rb->AddForceAtPosition(right * (moveToLeft ? -kTipForce : kTipForce),
                               at(balanceEffect1_.get(), gameObject()));
    TurnThruster(50);
    StartRoutine(Steer(attackPos));
    co_await engine::WaitSeconds(0.8f);

    TurnThruster(0);
    Play(balanceEffect2_.get());
    if (rb) {
        // Equal and opposite forces at the two thrusters cancel as a push and leave a turning
        // effect.
        rb->AddForceAtPosition(right * kTipForce, at(balanceEffect1_.get(), gameObject()));
        rb->AddForceAtPosition(right * -kTipForce, at(balanceEffect2_.get(), gameObject()));
        rb->SetGravityScale(kCruiseGravity);
        rb->SetDrag(kCruiseDrag);
    }
    co_await engine::WaitSeconds(0.7f);

    Play(balanceEffect2_.get());
    if (rb) rb->SetAngularVelocity(std::clamp(rb->angularVelocity(), -kMaxSpin, kMaxSpin));
    StartRoutine(PushForEver(kMainEngineForce));
    StartRoutine(WatchArrival(attackPos));
    Play(launchEffect2_.get());
    ThrowLid();
    if (cl2_) cl2_->SetEnabled(true);
    co_await engine::WaitSeconds(kPoweredSeconds);
    ExplodeHere();
}

void K300PBastionMissile::ThrowLid() {
    PoolManager* pools = PoolManager::instance();
    GameObject* lid =
        pools ? PoolManager::SpawnPool(pools->GetSkillPrefabs(PrefabsSkillName::K300PBastionLid))
              : nullptr;
    if (lid) {
        lid->SetParent(pools->skillObjHolder());
        lid->SetActive(true);
        GameObject* from = lidPos_ ? lidPos_.get() : gameObject();
        lid->SetPositionAndRotation(from->position(), from->rotation());
        if (auto* body = lid->GetComponent<engine::Rigidbody2D>()) {
            engine::Vec3 up = from->up();
            body->SetVelocity(Vec2{up.x, up.y} * kLidSpeed);
        }
    }
    if (AudioManager* audio = AudioManager::instance()) audio->PlaySound(audioEnum::RocketArtillery);
}

void K300PBastionMissile::ExplodeHere() {
    // Contact, arrival and the timeout can all get here; the first one explodes and the flag turns
    // the rest away.
    if (isExplode) return;
    engine::Vec3 p = gameObject()->position();
    Explode({p.x, p.y}, damageRadius, forceInBlock, blocksAffectedCount, dameToBlock, effectName,
            {1, 1, 1});
}

void K300PBastionMissile::OnTriggerEnter2D(engine::Collider2D& other) {
    if (IgnoresContactWith(*other.gameObject())) return;
    ExplodeHere();
    if (CameraManager* camera = CameraManager::instance()) camera->ShakeByAtomBomb();
}

void K300PBastionMissile::onDisableEvent() {
    BombBase::onDisableEvent();
    // Steer and PushForEver never end by themselves and would go on moving the pooled missile.
    StopAllRoutines();
}
