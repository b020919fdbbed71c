#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/PerRun.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/routine/Routine.h"
#include "game/frame/PrefabsExplodeEffectName.h"

namespace engine {
class Collider2D;
class LineRenderer;
class ParticleSystem;
}  // namespace engine
class ObjectBase;

// A laser mothership. It flies in from beyond one side of the view, stops short of its target,
// shakes its head, aims its gun and its eye there, burns whatever the two parallel beams touch,
// sweeps them onward, lets them fade, folds its parts and flies off the map, back to its pool.
// All motion is tweens on its pivots; the beams are lines whose ends are found by rays.
//
// A ship coming from the right is mirrored (x scale -1). Rotations ignore scale, so a pivot's
// world angle is taken in the ship's own, unmirrored frame (AimAngle): the same number turns
// the pivot towards the same point on either side.
class ToiletMotherShipControl : public engine::Behaviour {
public:
    const char* TypeName() const override { return "ToiletMotherShipControl"; }
    void Read(const engine::Json&, engine::TemplateContext&) {}

    static inline float moveSpeed = 35;
    static inline float eyeLaserDame = 18;
    static inline float gunLaserDame = 30;
    static inline float eyeLaserForce = 1000;
    static inline float gunLaserForce = 1500;
    static inline float laserExplodeRadius = 3;
    static inline float laserExplodeDame = 30;
    static inline float laserExplodeForce = 300;
    static inline float laserAttackDistance = 160;
    static inline float laserAttackTime = 1.19f;
    static inline float laserInGunWidth = 0.3f;
    static inline float laserInEyeWidth = 0.24f;
    static inline int laserHitLayer = 0;
    static inline int groundLayer = 0;
    static inline PrefabsExplodeEffectName ToiletLaserBurning =
        PrefabsExplodeEffectName::ToiletLaserBurning;
    static inline PrefabsExplodeEffectName ToiletLaserExplode =
        PrefabsExplodeEffectName::ToiletLaserExplode;

    static constexpr float kEngineTilt = -14;
    static constexpr float kRandomSideReach = 40;
    static constexpr float kOffscreen = 10;
    static constexpr engine::Vec2 kBelowTop{-30, -20};
    static constexpr engine::Vec2 kStopShort{30, 45};
    static constexpr float kBodyTilt = 10;
    static constexpr float kSweepDegrees = 15;
    static constexpr float kSweepSeconds = 2;
    static constexpr float kOpeningRayLength = 120;
    static constexpr float kDrawingRayLength = 220;
    static constexpr float kSweepBurnRayLength = 120;
    static constexpr float kExplodeInterval = 0.6f;
    static constexpr int kExplodeTargets = 3;
    static constexpr float kFadeSpeed = 2;
    static constexpr float kFadedWidth = 0.2f;

    // Since the play scene was loaded (its manager resets them): burning hits on world objects,
    // laser explosions, ships that flew off.
    static inline engine::PerRun<int> laserHits{0};
    static inline engine::PerRun<int> laserExplosions{0};
    static inline engine::PerRun<int> shipsFlownOff{0};

    // One beam: its line (whose position is its origin), its two effects, and what it burns.
    struct Beam {
        engine::Ref<engine::LineRenderer> line;
        engine::Ref<engine::ParticleSystem> startEffect;
        engine::Ref<engine::ParticleSystem> endEffect;
        // The collider the burning ray last met, and its world object (none for the ground).
        engine::Ref<engine::Collider2D> lastCollider;
        engine::Ref<ObjectBase> lastHit;
        // Where the next burning ray starts: it eats into what it hits.
        engine::Vec2 lastHitPos;
        float lastExplodeTime = 0;
        float damage = 0;
        float force = 0;
        float width = 0;

        engine::Vec2 origin() const;
    };

    const Beam& gun() const { return gun_; }
    const Beam& eye() const { return eye_; }

    void Awake() override;
    void OnDisable() override;

    void AttackThisPos(engine::Vec2 _attackPos);
    bool SetStartPos(engine::Vec2 _attackPos);
    void SetScale(bool _moveFromLeft);
    engine::Vec2 GetMovePos(engine::Vec2 _attackPos, bool _moveFromLeft);
    void ShakeHead(float _duration);
    void LaserExplode(engine::Vec2 _pos);
    void ResetParts();
    // The world angle that turns a pivot's x axis along `direction`, in the ship's frame.
    float AimAngle(engine::Vec2 direction) const;

private:
    engine::Routine StartAttackProcess(engine::Vec2 _attackPos, bool _moveFromLeft);
    void RotateGun(engine::Vec2 _pos);
    float GetBodyRotate(engine::Vec2 _attackPos) const;
    engine::Vec2 GetLasreEyePosInFuture(float _bodyRotateAngle);
    void RotateHeadToStartAttack(engine::Vec2 _attackPos, engine::Vec2 _laserEyePosInFuture);
    void LaserMoveToAttackPos(Beam& beam, engine::Vec2 _attackPos, float _moveTime);
    engine::Routine LaserAttackAuto(engine::Vec2 _laserGunAttackPos);
    void LaserDame(Beam& beam, engine::Vec2 _direction);
    engine::Routine DragLaserForward();
    void SweepStep(int n);
    void DrawBeamToGround(Beam& beam, engine::Vec2 direction);
    void BurnInSweep(Beam& beam, engine::Vec2 direction, bool shakeOnGround);
    engine::Routine FadeLaser();
    void RotatePartsToStartPos(float _time);
    void FlyAway(bool _moveFromLeft);
    static void ShowBeam(Beam& beam, engine::Vec2 to);
    void HideBeams();

    engine::Ref<engine::GameObject> head_, body1_, body2_, body3_, engine_, mainGunAxis_;
    engine::Ref<engine::GameObject> gunCenterPos_, headAxis_, headCenterPos_;
    Beam gun_, eye_;
    float lastTimeBurnObjectInDrag_ = 0;
    int sweepSteps_ = 0;
};
