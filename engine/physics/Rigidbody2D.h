#pragma once

#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/SettleRule.h"

class b2Body;

namespace engine {

class Collider2D;
class TemplateContext;

enum class BodyType { Dynamic, Kinematic, Static };
enum class SleepMode { NeverSleep, StartAwake, StartAsleep };
enum class ForceMode2D { Force, Impulse };

// A Box2D body driving its object. The body exists while the component is enabled in an
// active object, is disabled (its joints stop acting) while the object is inactive, and goes
// with the component. Values set before the body exists are kept and applied to it.
class Rigidbody2D : public Component {
public:
    ~Rigidbody2D() override;
    const char* TypeName() const override { return "Rigidbody2D"; }
    void Read(const nlohmann::json& fields, TemplateContext& ctx);

    BodyType bodyType() const { return type_; }
    void SetBodyType(BodyType type);
    Vec2 velocity() const;
    void SetVelocity(Vec2 v);
    // Degrees per second.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);

    // An explicit mass keeps the shape's inertia distribution; with auto mass the colliders'
    // densities decide.
    float mass() const;
    void SetMass(float mass);
    bool useAutoMass() const { return useAutoMass_; }
    void SetUseAutoMass(bool value);
    // In the body's local space.
    Vec2 centerOfMass() const;
    void SetCenterOfMass(Vec2 local);
    Vec2 worldCenterOfMass() const;
    float inertia() const;

    SleepMode sleepMode() const { return sleepMode_; }
    void SetSleepMode(SleepMode mode);
    bool IsAwake() const;
    bool IsSleeping() const { return !IsAwake(); }
    void WakeUp();
    void Sleep();
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool value);
    // Continuous collision against everything, for fast small bodies.
    bool continuous() const { return continuous_; }
    void SetContinuous(bool value);

    // A force lasts until the next step, as Box2D's accumulator does.
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    // Reaches `position` over the next step, pushing what is in the way.
    void MovePosition(Vec2 position);
    Vec2 GetPointVelocity(Vec2 worldPoint) const;

    Vec2 position() const;
    // Degrees.
    float rotation() const;
    b2Body* body() const { return body_; }
    const std::vector<Collider2D*>& attachedColliders() const { return colliders_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    friend class Collider2D;
    friend class SettleRule;

    void CreateBody();
    void DestroyBody();
    void ApplyMass();
    // Moves the body to its object; after a scale change, rebuilds the joints on it.
    void SyncFromObject();
    // Bodies that are not dynamic and ride on another body's object follow their object.
    void RefreshRiding();
    void RebuildJoints();

    b2Body* body_ = nullptr;
    std::vector<Collider2D*> colliders_;

    BodyType type_ = BodyType::Dynamic;
    Vec2 velocity_;
    float angularVelocity_ = 0;
    float gravityScale_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    float mass_ = 1;
    bool useAutoMass_ = false;
    bool hasCenterOfMass_ = false;
    Vec2 centerOfMass_;
    SleepMode sleepMode_ = SleepMode::StartAwake;
    bool freezeRotation_ = false;
    bool continuous_ = false;

    // Sync state.
    uint64_t syncedVersion_ = 0;
    Vec3 builtScale_{1, 1, 1};
    Vec2 writtenPosition_;
    float writtenAngle_ = 0;
    int layer_ = 0;
    bool riding_ = false;
    bool destroying_ = false;
    bool hasMove_ = false;
    Vec2 moveTarget_;
    Vec2 velocityBeforeMove_;
    int movingSlot_ = -1;
    int followerSlot_ = -1;
    SettleMark settle_;
};

}  // namespace engine
