#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/ConstantForce2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "engine/resources/ComponentRegistry.h"
#include "game/frame/CallbackList.h"
#include "game/people/BodyType.h"
#include "game/people/ICageOccupant.h"

class HumanPart;

// A ragdoll human as a whole, on its root (the head). It walks with constant forces only:
// the head is held up by a lift, the feet press down or lift, and the legs' torques swap sides
// every half-stride. It turns at walls, bleeds when hit and stops for good when it dies.
class HumanControl : public engine::Behaviour, public ICageOccupant {
public:
    static constexpr float kFlipInterval = 1.75f;
    static constexpr float kNoFlipAfterDamage = 3;
    static constexpr float kTeleportInterval = 0.05f;
    static constexpr float kMaxBloodInterval = 4;
    static constexpr float kWallRay = 4;
    static constexpr float kCageWallRay = 1;
    static constexpr float kHalfStride = 0.75f;
    // The planted foot presses this much harder than a standing one.
    static constexpr float kPlantedFootFactor = 1.3f;
    static constexpr float kNever = -std::numeric_limits<float>::max();

    const char* TypeName() const override { return "HumanControl"; }
    // Fields: "footForce1", "footForce2", "upLegForce1", "upLegForce2", "midLegForce1",
    // "midLegForce2", "flipInStart", "dontWalk". The head's lift is its ConstantForce2D.
    void Read(const engine::Json& fields, engine::TemplateContext& ctx);

    engine::Vec2 headForce;
    float footForce1 = -5, footForce2 = 11;
    float upLegForce1 = 4, upLegForce2 = -2;
    float midLegForce1 = -2, midLegForce2 = 1;
    std::vector<engine::Ref<HumanPart>> parts;
    std::vector<engine::Ref<engine::Rigidbody2D>> partsRb2;
    int totalFootCollision = 0;
    bool isInCage = false;
    bool flipInStart = false;
    CallbackList outCageAction;
    engine::RoutineHandle walkCoroutine;
    engine::Ref<engine::ConstantForce2D> head, upLeg1, upLeg2, midLeg1, midLeg2, Foot1, Foot2;
    bool isMoveToRight = false;
    bool dontWalk = false;
    std::vector<engine::Ref<engine::HingeJoint2D>> partsHj;
    std::vector<engine::Vec3> originalPartsHjPos;
    bool inAir = false;
    engine::RoutineHandle checkWallCorou;
    engine::RaycastHit2D wallHit;
    engine::RoutineHandle stopMoveCorou;
    engine::RoutineHandle checkMoveCorou;
    float lastTimeFlip = kNever, lastTimeGetDameByFire = kNever, lastTimeGetDame = kNever;
    bool isDead = false;
    float lastTimeCreateBloodEffect = 0;
    float lastTimeTeleport = kNever;

    // Sprite paths per body type; skin k is entry k of every list. They are read once from
    // the sprite library and belong to it: a reset library (a test that switched the asset
    // root) leaves them stale, and the next InitSkin reads them again.
    using SkinTable = std::map<BodyType, std::vector<std::string>>;
    static const SkinTable& skin() { return skin_; }
    static bool skinLoaded();
    static void InitSkin();
    static void AddSkinToDictionary(const std::vector<const engine::Sprite*>& _spriteArr);
    // Forgets the tables, for tests that switch the asset root.
    static void ClearSkin();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void FixedUpdate() override;

    void RandomSkill();
    void Flip();
    void InCage();
    void OutCage() override;
    bool IsInCage() const override { return isInCage; }
    CallbackList& OutCageAction() override { return outCageAction; }
    void CheckCage();
    void Teleport(engine::Vec2 _pos);
    void CreateBloodEffect(engine::Vec2 _pos);
    void StopMoveForeve();
    void Dead();
    void Damage(float _dame);
    void DamageByFire();
    void GetOutTheChair() {}
    void StopConstantForceMove();

    engine::Routine MoveProcess();
    engine::Routine Move();
    engine::Routine CheckWallAuto();
    engine::Routine StopMoveAuto(float _delayTime);

    bool isWalking() const { return static_cast<bool>(walkCoroutine); }

private:
    void GatherParts();
    void SetFootForces(float foot1, float foot2);
    void SetLegTorques(float up1, float mid1, float up2, float mid2);
    void ZeroAllForces();
    void SetPartsLayer(const char* layerName);
    void StopWalkAndWallCheck();
    void Stop(engine::RoutineHandle& handle);

    static inline SkinTable skin_;
    static inline bool skinLoaded_ = false;
    static inline uint64_t skinLibrary_ = 0;  // the sprite library's generation they came from
};
