#pragma once

#include "engine/core/Object.h"
#include "game/skills/VehicleBase.h"

namespace engine {
class ParticleSystem;
}

// An attack helicopter. It flies slowly from the left of the view to beyond the map's right
// border, nose down, rotors turning, firing its twelve rockets forward on the way, and then
// goes back to its pool.
class AH64Apache : public VehicleBase {
public:
    const char* TypeName() const override { return "AH64Apache"; }

    static inline float moveSpeed = 12;
    static inline int rocketCount = 12;
    static inline float originalRotationz = -18;
    // Each draw from these ranges scales a base value.
    static constexpr engine::Vec2 kTiltSpread{0.9f, 1.1f};
    static constexpr engine::Vec2 kFirstRocketSpread{0.9f, 1.1f};
    static constexpr engine::Vec2 kRocketGap{0.3f, 0.7f};
    static constexpr float kRocketGapScale = 1.8f;
    static constexpr engine::Vec2 kSpeedSpread{0.8f, 1.2f};
    static constexpr engine::Vec2 kHeightSpread{0.8f, 1.05f};
    // How far past the map's right border the flight ends.
    static constexpr float kExitPastBorder = 10;
    static constexpr float kRotorTurnSeconds = 0.4f;
    static constexpr float kTailRotorTurnSeconds = 0.5f;

    float nextTimeLaunchRocket = 0;
    int remainRocket = 0;

    engine::GameObject* launchRocketPos() const { return LaunchRocketPos.get(); }

    void GetAllComponents() override;
    void Update() override;
    void OnDisable() override;

    void StartStormAttack();
    void TryLaunchRocket();
    void DisableThis();

private:
    void StopTweens();

    engine::Ref<engine::GameObject> body_;
    engine::Ref<engine::GameObject> propeller;
    engine::Ref<engine::GameObject> tailPropeller;
    engine::Ref<engine::GameObject> LaunchRocketPos;
    engine::Ref<engine::ParticleSystem> muzzleEffect;
};
