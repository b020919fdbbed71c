/*
 * Runs one helicopter's flight from StartStormAttack to its return to the pool. StartStormAttack
 * sets the rocket count and timer, the tilt, the rotor spins and the move. Update then fires
 * rockets on the timer while the move tween carries the craft. The end of that tween calls
 * DisableThis, so the length of the flight, not the last rocket, ends the run.
 */
#include "game/skills/military/AH64Apache.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "game/frame/HelperFuction.h"
#include "game/frame/PoolManager.h"
#include "game/maps/MapManager.h"
#include "game/shell/GameManager.h"
#include "game/skills/SkillObjects.h"
#include "game/ui/AudioManager.h"

ENGINE_REGISTER_COMPONENT(AH64Apache, "AH64Apache")

using engine::GameObject;

namespace {

// A spin about a local axis, one turn every `seconds`, for ever.
void Spin(GameObject* part, engine::Vec3 turn, float seconds) {
    if (!part) return;
    // A pooled helicopter comes here again on its next flight, so old spins are killed and the
    // angle is zeroed before the relative turn is added.
    engine::Tweens::KillAll(part);
    part->SetLocalEulerAngles({});
    engine::Tweens::LocalRotate(part, turn, seconds, engine::RotateMode::Beyond360)
        .SetRelative()
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Incremental);
}

}  // namespace

void AH64Apache::GetAllComponents() {
    VehicleBase::GetAllComponents();
    GameObject* self = gameObject();
    body_ = HelperFuction::FindFirstChildWithName(self, "body");
    propeller = HelperFuction::FindFirstChildWithName(self, "propeller");
    tailPropeller = HelperFuction::FindFirstChildWithName(self, "tailPropeller");
    LaunchRocketPos = HelperFuction::FindFirstChildWithName(self, "LaunchRocketPos");
    if (GameObject* muzzle = HelperFuction::FindFirstChildWithName(self, "muzzleEffect"))
        muzzleEffect = muzzle->GetComponent<engine::ParticleSystem>();
}

void AH64Apache::StartStormAttack() {
    using engine::Random;
    float now = engine::Time::time;
    // With 12 rockets the base delay is 12 / 15 = 0.8 seconds, and the draw makes it 0.72 to 0.88.
    // The cast matters: in whole numbers 12 / 15 would be 0.
    nextTimeLaunchRocket = now + static_cast<float>(rocketCount) / 15 *
                                     Random::Range(kFirstRocketSpread.x, kFirstRocketSpread.y);
    remainRocket = rocketCount;
    // Only the body child is tilted, to between -16.2 and -19.8 degrees; the root keeps its own
    // rotation.
    if (GameObject* body = body_.get())
        body->SetLocalEulerAngles(
            {0, 0, originalRotationz * Random::Range(kTiltSpread.x, kTiltSpread.y)});
    Spin(propeller.get(), {0, 360, 0}, kRotorTurnSeconds);
    Spin(tailPropeller.get(), {0, 0, -360}, kTailRotorTurnSeconds);
    engine::Vec3 p = gameObject()->position();
    engine::Vec3 exit{MapManager::rightBorderPos.x + kExitPastBorder,
                      p.y * Random::Range(kHeightSpread.x, kHeightSpread.y), 0};
    // The move is speed-based, so the third argument is units per second, here 9.6 to 14.4, and
    // the time follows from the distance. From a height of 40 the path ends between 32 and 42, so
    // it may slant either way.
    engine::Tweens::Move(gameObject(), exit, moveSpeed * Random::Range(kSpeedSpread.x, kSpeedSpread.y))
        .SetSpeedBased()
        .SetEase(engine::Ease::Linear)
        .OnComplete([this] { DisableThis(); });
    if (AudioManager* audio = AudioManager::instance())
        audio->PlaySound(audioEnum::AH64ApacheFly, 0);
}

void AH64Apache::Update() {
    TryLaunchRocket();
}

void AH64Apache::TryLaunchRocket() {
    float now = engine::Time::time;
    if (now < nextTimeLaunchRocket || remainRocket <= 0) return;
    --remainRocket;
    // The gap comes to between 0.54 and 1.26 seconds. Rockets still unfired when the flight ends
    // are not carried over, as StartStormAttack sets the count afresh.
    nextTimeLaunchRocket = now + engine::Random::Range(kRocketGap.x, kRocketGap.y) * kRocketGapScale;
    if (muzzleEffect && GameManager::effectIsOn()) muzzleEffect->Play();
    GameObject* from = LaunchRocketPos ? LaunchRocketPos.get() : gameObject();
    // The rotation passed on aims the rocket, which takes its launch velocity from its own right
    // axis.
    SkillObjects::Spawn(PrefabsSkillName::AH64ApacheMissile, {from->position().xy(), 0},
                        from->rotation());
    // Drawn whether or not it plays, so that later draws do not depend on the sound manager.
    bool loud = engine::Random::Range(0, 3) == 0;
    if (AudioManager* audio = AudioManager::instance(); audio && loud)
        audio->PlaySound(audioEnum::RocketArtillery, 0);
}

void AH64Apache::DisableThis() {
    StopTweens();
    PoolManager::Despawn(gameObject());
}

void AH64Apache::OnDisable() {
    VehicleBase::OnDisable();
    StopTweens();
}

// The rotor spins are tweens on the child objects and loop without end, so they are killed one by
// one besides the root's move.
void AH64Apache::StopTweens() {
    engine::Tweens::KillAll(gameObject());
    if (GameObject* p = propeller.get()) engine::Tweens::KillAll(p);
    if (GameObject* p = tailPropeller.get()) engine::Tweens::KillAll(p);
}
