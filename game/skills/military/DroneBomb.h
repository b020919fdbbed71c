#pragma once

#include <array>

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/frame/PrefabsExplodeEffectName.h"
#include "game/skills/BombBase.h"
#include "game/world/ITeleportable.h"

// One drone of a swarm: it flies a curve from the view's edge to a point scattered around its
// target, its propellers spinning, and blows up there or on the first thing it touches.
class DroneBomb : public BombBase, public ITeleportable {
public:
    const char* TypeName() const override { return "DroneBomb"; }

    static inline float speed = 20;
    static inline float damageRadius = 2;
    static inline float forceInBlock = 20;
    static inline int blocksAffectedCount = 3;
    static inline engine::Vec2 dameToBlock{30, 60};
    static inline PrefabsExplodeEffectName effectName = PrefabsExplodeEffectName::randomExplode;
    // How far around the target the drones of a swarm spread.
    static constexpr float kScatterRadius = 3.5f;
    // How far the curve's middle bows up or down.
    static constexpr float kCurveBow = 10;
    static constexpr float kPropellerTurnSeconds = 0.3f;
    // A second gate within this time sets it off.
    static constexpr float kGateRepeatSeconds = 0.2f;

    engine::Vec2 targetPos;
    float lastTimeTeleport = 0;

    void InitComponents() override;
    void OnActive() override;
    void StartAttack(engine::Vec2 startPos, engine::Vec2 _targetPos);
    void RotatePropeller();
    void StopPropeller();
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void ITeleport(engine::Vec2 pos) override;
    void onDisableEvent() override;
    void OnDestroy() override;

    // The three points of the curve it flies, fixed at launch.
    const std::array<engine::Vec3, 3>& flightPath() const { return flightPath_; }
    engine::GameObject* propeller(int i) const { return propellers_[i].get(); }

private:
    void ExplodeHere();
    void StopMoving();

    std::array<engine::Ref<engine::GameObject>, 3> propellers_;
    std::array<engine::Vec3, 3> flightPath_{};
    engine::Tween move_;
};
