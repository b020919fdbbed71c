#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/frame/PrefabsExplodeEffectName.h"
#include "game/skills/BombBase.h"
#include "game/world/ITeleportable.h"

// The drawn-path missile: it flies the player's path point to point at a steady speed,
// turning its nose towards the next point at a limited rate, and explodes on the first
// thing it meets. Past the path's end, or out of a gate, it flies on straight and explodes
// at the end of that run.
class CruiseMissile : public BombBase, public ITeleportable {
public:
    const char* TypeName() const override { return "CruiseMissile"; }

    static inline float damageRadius = 2;
    static inline float forceInBlock = 80;
    static inline int blocksAffectedCount = 6;
    static inline engine::Vec2 damageToBlock{45, 70};
    static inline PrefabsExplodeEffectName effectName = PrefabsExplodeEffectName::randomExplode;
    static inline float effectScale = 2;
    static inline float speed = 30;
    // Most degrees a second it turns while on the path.
    static inline float rotationSpeed = 200;
    // The straight run after the path, its length and its turn rate.
    static constexpr float kFreeFlightDistance = 150;
    static constexpr float kFreeFlightTurnSpeed = 150;
    // How far ahead of a gate's exit it comes out.
    static constexpr float kGateExitAhead = 3.5f;

    engine::Vec3 lookAtPos;

    void InitComponents() override;
    void OnActive() override;
    void LoadPath(const std::vector<engine::Vec3>& path);
    void MoveWhenLoseControl();
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void ITeleport(engine::Vec2 pos) override;
    void onDisableEvent() override;

    engine::GameObject* fireTrail() const { return FireTrail.get(); }
    // True from the path's end (or a gate) until it explodes.
    bool inFreeFlight() const { return inFreeFlight_; }

private:
    // Turns the nose towards `point` by at most `maxDegrees`.
    void TurnTowards(engine::Vec3 point, float maxDegrees);
    void StopMoving();

    engine::Ref<engine::GameObject> FireTrail;
    engine::Tween move_;
    bool inFreeFlight_ = false;
};
