#pragma once

#include <limits>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class b2Body;
class b2Joint;
class b2World;

namespace engine {

class FieldReader;
class Rigidbody2D;
class TemplateContext;

// Ties the Rigidbody2D of its own object to a connected body, or to the world when there is
// none. The Box2D joint is made when both bodies exist and are enabled (map blocks are wired
// while inactive), again after every re-enable, and goes when the component is disabled. Past
// its break force or torque it breaks: the object's behaviours hear OnJointBreak2D, then the
// component is removed.
class Joint2D : public Component {
public:
    static constexpr float kUnbreakable = std::numeric_limits<float>::infinity();
    ~Joint2D() override;

    Rigidbody2D* connectedBody() const { return connectedBody_.get(); }
    // Null joins the world. A joint whose connected body is destroyed stays cut.
    void SetConnectedBody(Rigidbody2D* body);
    // In the object's local space.
    Vec2 anchor() const { return anchor_; }
    void SetAnchor(Vec2 anchor);
    // In the connected body's local space, or the world's without one.
    Vec2 connectedAnchor() const { return connectedAnchor_; }
    void SetConnectedAnchor(Vec2 anchor);
    // Takes the connected anchor from the current pose each time the joint is made.
    bool autoConfigureConnectedAnchor() const { return autoConfigure_; }
    void SetAutoConfigureConnectedAnchor(bool value) { autoConfigure_ = value; }
    float breakForce() const { return breakForce_; }
    void SetBreakForce(float force);
    float breakTorque() const { return breakTorque_; }
    void SetBreakTorque(float torque);
    bool enableCollision() const { return enableCollision_; }
    void SetEnableCollision(bool value);

    Rigidbody2D* attachedRigidbody() const { return ownBody_.get(); }
    // Acting in Box2D right now.
    bool isConnected() const { return joint_ != nullptr; }
    bool broken() const { return broken_; }
    Vec2 reactionForce() const;
    float reactionTorque() const;
    b2Joint* joint() const { return joint_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // Makes the Box2D joint between `connected` (or the ground) and `own`, anchored at the
    // given world points.
    virtual b2Joint* Make(b2World& world, b2Body* connected, b2Body* own, Vec2 ownAnchor,
                          Vec2 connectedAnchor) = 0;
    void ReadCommon(const FieldReader& r);
    void Recreate();

private:
    friend class PhysicsWorld;
    friend class Rigidbody2D;

    enum class Readiness { Wait, Made, Never };
    Readiness TryMake();
    void DestroyJoint();
    void Break();

    b2Joint* joint_ = nullptr;
    Ref<Rigidbody2D> ownBody_;
    Ref<Rigidbody2D> connectedBody_;
    bool wantsConnectedBody_ = false;
    Vec2 anchor_;
    Vec2 connectedAnchor_;
    bool autoConfigure_ = true;
    float breakForce_ = kUnbreakable;
    float breakTorque_ = kUnbreakable;
    bool enableCollision_ = false;
    bool broken_ = false;
    int pendingSlot_ = -1;
};

}  // namespace engine
