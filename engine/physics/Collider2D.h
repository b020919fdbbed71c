#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/ShapeBuilder.h"

class b2Body;
class b2Fixture;

namespace engine {

class FieldReader;

class Rigidbody2D;
class TemplateContext;

struct Bounds2D {
    Vec2 min, max;
    Vec2 center() const { return (min + max) * 0.5f; }
    Vec2 size() const { return max - min; }
};

// A shape on the body of its own object or of its nearest ancestor with a Rigidbody2D; without
// one it gets a static body of its own. The shape follows the object's world scale and is
// rebuilt when that scale, or its placement relative to the body, is changed by game code.
class Collider2D : public Component {
public:
    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool value);
    float friction() const { return friction_; }
    void SetFriction(float value);
    float bounciness() const { return bounciness_; }
    void SetBounciness(float value);
    float density() const { return density_; }
    void SetDensity(float value);
    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 value);
    // Layers this collider never touches, whatever the layer matrix says; a change takes effect
    // on the next step, ending the contacts it rules out.
    int excludeLayers() const { return excludeLayers_; }
    void SetExcludeLayers(int mask);
    bool Excludes(int layer) const { return (unsigned(excludeLayers_) >> layer) & 1u; }

    // Null for a collider on a static body of its own.
    Rigidbody2D* attachedRigidbody() const { return rigidbody_; }
    b2Body* body() const { return body_; }
    const std::vector<b2Fixture*>& fixtures() const { return fixtures_; }
    // Empty (zero size at the object's position) while the collider is not in the world.
    Bounds2D bounds() const;
    // The point itself when it is inside.
    Vec2 ClosestPoint(Vec2 point) const;
    bool OverlapPoint(Vec2 point) const;
    // Rebuilds the shape from the current fields and placement.
    void Rebuild();
    // Passes over fixtures (queries, force fields) count each collider once per pass.
    bool SeenIn(uint32_t pass) const { return seenIn_ == pass; }
    void MarkSeen(uint32_t pass) const { seenIn_ = pass; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // The shape in the object's local space; the builder scales, mirrors and places it.
    virtual void BuildShape(ShapeBuilder& builder) const = 0;
    void ReadCommon(const FieldReader& r);
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    friend class Rigidbody2D;
    friend class Effector2D;

    Rigidbody2D* FindRigidbody() const;
    void Attach();
    void Detach();
    void BuildFixtures();
    void DestroyFixtures();
    // The Rigidbody2D's body is going away (Box2D frees the fixtures with it).
    void ForgetBody();
    void OnObjectWritten();
    Affine2 LocalToBody() const;
    bool Dying() const;

    b2Body* body_ = nullptr;
    Rigidbody2D* rigidbody_ = nullptr;
    bool ownsBody_ = false;
    std::vector<b2Fixture*> fixtures_;
    Affine2 builtTransform_;
    uint64_t syncedVersion_ = 0;

    bool isTrigger_ = false;
    float friction_ = 0.4f;
    float bounciness_ = 0;
    float density_ = 1;
    Vec2 offset_;
    int excludeLayers_ = 0;

    mutable uint32_t seenIn_ = 0;
};

}  // namespace engine
