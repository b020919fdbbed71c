#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "game/frame/CallbackList.h"
#include "game/people/ICageOccupant.h"
#include "game/world/ObjectBase.h"

namespace engine {
class Rigidbody2D;
}
class CarPart;

// A car or truck of the map: the root above its parts, which are blocks of their own held
// together by joints. It sits still until a part first breaks; then every part burns and the
// whole vehicle turns into free wreckage. A vehicle marked as moving drives to the right by
// itself while more than one wheel touches something. The root is only a container: it has
// no body, and none of the world object's own set-up runs on it.
class VehicleControl : public ObjectBase, public ICageOccupant {
public:
    static constexpr float moveForce = 500;
    static constexpr float limitMoveSpeed = 15;
    // Driving resumes this long after the wheels land again.
    static constexpr float kStartUpDelay = 0.5f;
    // A vehicle driven this far past a map border leaves the map.
    static constexpr float kBorderMargin = 20;

    const char* TypeName() const override { return "VehicleControl"; }
    // Fields: those of ObjectBase and "isMove".
    void Read(const engine::Json& fields, engine::TemplateContext& ctx);

    bool isMove = false;
    bool getDamageFirstTime = false;
    int wheelActiveInLastFrame = 0;
    int wheelActiveCount = 0;
    float startUpTime = 0;
    // Run when the vehicle is first broken: its cage, if it has one, opens.
    CallbackList outCageAction;

    const std::vector<engine::Ref<engine::Rigidbody2D>>& childsRb2() const { return childsRb2_; }
    const std::vector<engine::Ref<CarPart>>& childsPart() const { return childsPart_; }
    engine::Rigidbody2D* bodyRb2() const { return bodyRb2_.get(); }
    // The force was added on the last frame.
    bool isDriving() const { return driving_; }

    void Awake() override;
    void OnEnable() override {}
    // A vehicle taken out of the world (driven off the map) no longer drives.
    void OnDisable() override { driving_ = false; }
    void OnDestroy() override;
    void Update() override { Move(); }

    void CheckCage();
    void Move();
    void GetDamage();
    // Every part's body dynamic.
    void OutCage() override;
    bool IsInCage() const override { return isInCage_; }
    CallbackList& OutCageAction() override { return outCageAction; }
    // A part's joint broke; the vehicle drives on regardless.
    void StopMove() {}

private:
    // Every part's body kinematic, as a cage holds it.
    void InCage();
    void SetBodiesType(bool held);
    bool OutsideMapBorders() const;

    std::vector<engine::Ref<engine::Rigidbody2D>> childsRb2_;
    std::vector<engine::Ref<CarPart>> childsPart_;
    engine::Ref<engine::Rigidbody2D> bodyRb2_;
    bool driving_ = false;
    bool isInCage_ = false;
};
