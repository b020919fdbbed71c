/*
 * Passes what happens to one limb on to the whole human, after the base class has handled the hit,
 * burn or death. HumanControl sets the link when it gathers its parts; a limb without one simply
 * skips that step. A broken hinge also ends in Dead, so losing a limb kills the human.
 */
#include "game/people/HumanPart.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/resources/FieldReader.h"
#include "game/frame/EnumField.h"
#include "game/people/HumanControl.h"

ENGINE_REGISTER_COMPONENT(HumanPart, "HumanPart")

void HumanPart::Read(const engine::Json& fields, engine::TemplateContext& ctx) {
    const engine::FieldReader r(fields, ctx);
    ObjectBase::Read(fields, ctx);
    r.Read("bodyType", bodyType);
}

void HumanPart::Awake() {
    ObjectBase::Awake();
    hj2_ = gameObject()->GetComponent<engine::HingeJoint2D>();
    // Remembered because hj2_ can be empty later; isLoose thereby tells a limb that lost its hinge
    // from a part that had none.
    hadJoint_ = static_cast<bool>(hj2_);
}

bool HumanPart::isLoose() const {
    const engine::HingeJoint2D* joint = hj2_.get();
    return hadJoint_ && (!joint || joint->broken() || !joint->enabled());
}

void HumanPart::Damage(float _dame) {
    ObjectBase::Damage(_dame);
    HumanControl* human = humanControl.get();
    if (!human) return;
    human->Damage(_dame);
    human->OutCage();
    human->CreateBloodEffect(gameObject()->position().xy());
}

void HumanPart::IDamageByFire(float _dame) {
    // Damage of 2 reaches the base class as 16.
    ObjectBase::IDamageByFire(kFireDamageFactor * _dame);
    if (HumanControl* human = humanControl.get()) human->DamageByFire();
}

void HumanPart::Dead() {
    if (isDead) return;
    ObjectBase::Dead();
    if (HumanControl* human = humanControl.get()) human->Dead();
    // Letting go of the hinge drops the limb and makes isLoose true.
    if (engine::HingeJoint2D* joint = hj2()) joint->SetEnabled(false);
}

void HumanPart::ITeleport(engine::Vec2 _pos) {
    // Every limb a gate touches forwards here; the human's own rate limit moves it once.
    if (HumanControl* human = humanControl.get()) human->Teleport(_pos);
}

void HumanPart::OnJointBreak2D(engine::Joint2D&) {
    Dead();
    // The head always stays, so a broken body still shows who it was.
    if (bodyType != BodyType::head && engine::Random::Range(0, 2) == 0)
        gameObject()->SetActive(false);
}

void HumanPart::FlipHingeJoint() {
    engine::HingeJoint2D* joint = hj2();
    if (!joint) return;
    const engine::JointAngleLimits2D limits = joint->limits();
    joint->SetLimits({-limits.min, -limits.max});
}
