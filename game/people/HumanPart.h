#pragma once

#include "engine/core/Object.h"
#include "engine/physics/HingeJoint2D.h"
#include "game/people/BodyType.h"
#include "game/world/ITeleportable.h"
#include "game/world/ObjectBase.h"

class HumanControl;

// One limb of a ragdoll human: hurt like any world object, but every hit is the whole human's
// business (it bleeds, leaves its cage, may not turn for a while) and the first limb to die
// kills the human.
class HumanPart : public ObjectBase, public ITeleportable {
public:
    static constexpr float kFireDamageFactor = 8;

    const char* TypeName() const override { return "HumanPart"; }
    // Fields: those of ObjectBase and "bodyType" (a BodyType name).
    void Read(const engine::Json& fields, engine::TemplateContext& ctx);

    engine::Ref<HumanControl> humanControl;
    BodyType bodyType = BodyType::head;

    engine::HingeJoint2D* hj2() const { return hj2_.get(); }
    // The limb came off its parent: its hinge broke or was let go when it died.
    bool isLoose() const;

    void Awake() override;
    void Damage(float _dame) override;
    void Dead() override;
    void IDamageByFire(float _dame) override;
    void ITeleport(engine::Vec2 _pos) override;
    void OnJointBreak2D(engine::Joint2D& joint) override;

    // A turn mirrors the limb's swing: both limits change sign (the hinge sorts them).
    void FlipHingeJoint();
    engine::SpriteRenderer* GetMainSprite() const { return mainSprite(); }

private:
    engine::Ref<engine::HingeJoint2D> hj2_;
    bool hadJoint_ = false;
};
