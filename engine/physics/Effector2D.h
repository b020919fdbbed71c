#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"

class b2Body;

namespace engine {

class Collider2D;
class FieldReader;

// Where a force field pushes: the centre of the collider it overlaps (which may turn the
// body) or the centre of mass of that collider's body.
enum class EffectorSelection { Collider, Rigidbody };

// A force field over the dynamic bodies whose colliders overlap the trigger colliders of its
// object, applied before every step. Triggers are not pushed; the mask (or, without it, the
// layer matrix of the field's own layer) picks the layers it acts on.
class Effector2D : public Component {
public:
    bool useColliderMask() const { return useColliderMask_; }
    void SetUseColliderMask(bool value) { useColliderMask_ = value; }
    int colliderMask() const { return colliderMask_; }
    void SetColliderMask(int mask) { colliderMask_ = mask; }
    float drag() const { return drag_; }
    void SetDrag(float drag) { drag_ = drag; }
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag) { angularDrag_ = drag; }
    EffectorSelection forceTarget() const { return forceTarget_; }
    void SetForceTarget(EffectorSelection target) { forceTarget_ = target; }
    float forceMagnitude() const { return forceMagnitude_; }
    void SetForceMagnitude(float value) { forceMagnitude_ = value; }
    // A random extra in [0, variation] each time the force is applied.
    float forceVariation() const { return forceVariation_; }
    void SetForceVariation(float value) { forceVariation_ = value; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    // The force on one overlapping collider, applied at `target`.
    virtual Vec2 ForceOn(Collider2D& field, Vec2 target) = 0;
    float Magnitude() const;
    void ReadCommon(const FieldReader& r);
    static void ReadSelection(const FieldReader& r, const char* key, EffectorSelection& out);

private:
    friend class PhysicsWorld;
    void Apply(float dt, uint32_t stamp);
    bool Affects(const Collider2D& other) const;
    void Push(Collider2D& field, Collider2D& other, float dt);

    bool useColliderMask_ = true;
    int colliderMask_ = Layers::kAllLayers;
    float drag_ = 0;
    float angularDrag_ = 0;
    EffectorSelection forceTarget_ = EffectorSelection::Rigidbody;
    float forceMagnitude_ = 0;
    float forceVariation_ = 0;
    int worldSlot_ = -1;
};

}  // namespace engine
